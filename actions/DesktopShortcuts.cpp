#include "actions/DesktopShortcuts.h"

#include <wchar.h>

#include "actions/ActionPaths.h"
#include "actions/SharedShortcuts.h"
#include "actions/ShortcutFolders.h"
#include "actions/ShortcutRename.h"
#include "app/ProductConfig.h"
#include "package/Installation.h"

namespace {

bool ExistingInstallHasOtherName() {
    return g_szExistingProductName[0] && wcscmp(g_szExistingProductName, ProductConfig.m_szProductName) != 0;
}

}  // namespace

void CreateDesktopShortcuts(Installation& installation) {
    const VEStringW dir = WithTrailingBackslash(installation.m_strInstallDir);
    if (WantsClientShortcuts() && !g_bExistingInstall)
        CreateFileDesktop(dir + L"vemeet.exe", LinkFileName(ProductConfig.m_szProductName));
    if (WantsClientShortcuts() && g_bExistingInstall && ExistingInstallHasOtherName())
        RenameExistingShortcuts(g_szExistingProductName, ProductConfig.m_szProductName);
    MakeSharedShortcuts(dir, CreateFileDesktop);
}
