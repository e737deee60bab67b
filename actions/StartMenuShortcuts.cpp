#include "actions/StartMenuShortcuts.h"

#include <wchar.h>

#include "actions/ActionContext.h"
#include "actions/InstalledProductName.h"
#include "actions/SharedShortcuts.h"
#include "actions/ShortcutFolders.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"

void TakeProductNameFromPackage(const VEStringW& dir) {
    const VEStringW name = ReadInstalledProductName(dir);
    // A name too long for the field is ignored rather than cut.
    if (name.IsEmpty() || name.GetLength() >= kConfigFieldChars) return;
    wmemcpy(ProductConfig.m_szProductName, name, name.GetLength() + 1);
}

void CreateStartMenuShortcuts(ActionContext& context) {
    const VEStringW dir = WithTrailingBackslash(context.InstallDir());
    TakeProductNameFromPackage(dir);
    if (WantsClientShortcuts() && !g_bExistingInstall)
        CreateFileStartMenu(dir + L"vemeet.exe", LinkFileName(ProductConfig.m_szProductName));
    if (!g_bExistingInstall) CreateFileStartMenu(dir + L"Uninstall.exe", LinkFileName(LangText(kIdsUninstall)));
    MakeSharedShortcuts(dir, CreateFileStartMenu);
}
