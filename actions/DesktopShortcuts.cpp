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
    const bool plainProduct = IsPlainName(product);
    if (WantsClientShortcuts() && !plainProduct) LogSkippedName(context, L"name", product);
    if (WantsClientShortcuts() && !g_bExistingInstall && plainProduct)
        CreateFileDesktop(dir + L"vemeet.exe", LinkFileName(product));
    if (WantsClientShortcuts() && g_bExistingInstall && ExistingInstallHasOtherName() && plainProduct) {
        // The earlier name comes from the earlier installation's "prod.ini".
        if (IsPlainName(g_szExistingProductName))
            RenameExistingShortcuts(g_szExistingProductName, product);
        else
            LogSkippedName(context, L"prodname", g_szExistingProductName);
    }
    MakeSharedShortcuts(context, dir, CreateFileDesktop);
}
