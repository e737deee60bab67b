#include "actions/DesktopShortcuts.h"

#include <wchar.h>

#include "actions/ActionContext.h"
#include "actions/PlainName.h"
#include "actions/SharedShortcuts.h"
#include "actions/ShortcutFolders.h"
#include "actions/ShortcutRename.h"
#include "base/FilePath.h"
#include "base/ProductConfig.h"

namespace {

bool ExistingInstallHasOtherName() {
    return g_szExistingProductName[0] && wcscmp(g_szExistingProductName, ProductConfig.m_szProductName) != 0;
}

}  // namespace

void CreateDesktopShortcuts(ActionContext& context) {
    const VEStringW dir = WithTrailingBackslash(context.InstallDir());
    const VEStringW product = ProductConfig.m_szProductName;
    if (!WantsClientShortcuts()) {
    } else if (!IsPlainName(product)) {
        LogSkippedName(context, L"name", product);
    } else if (!g_bExistingInstall) {
        CreateFileDesktop(dir + L"vemeet.exe", LinkFileName(product));
    } else if (ExistingInstallHasOtherName()) {
        // The earlier name comes from the earlier installation's "prod.ini".
        if (IsPlainName(g_szExistingProductName))
            RenameExistingShortcuts(g_szExistingProductName, product);
        else
            LogSkippedName(context, L"prodname", g_szExistingProductName);
    }
    MakeSharedShortcuts(context, dir, CreateFileDesktop);
}
