#include "actions/DesktopShortcuts.h"

#include <wchar.h>

#include "actions/ActionContext.h"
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
    if (WantsClientShortcuts() && !g_bExistingInstall)
        CreateFileDesktop(dir + L"vemeet.exe", LinkFileName(ProductConfig.m_szProductName));
    if (WantsClientShortcuts() && g_bExistingInstall && ExistingInstallHasOtherName())
        RenameExistingShortcuts(g_szExistingProductName, ProductConfig.m_szProductName);
    MakeSharedShortcuts(dir, CreateFileDesktop);
}
