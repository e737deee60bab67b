#include "actions/StartMenuShortcuts.h"

#include <shlwapi.h>
#include <wchar.h>

#include "actions/ActionPaths.h"
#include "actions/SharedShortcuts.h"
#include "actions/ShortcutFolders.h"
#include "app/ProductConfig.h"
#include "base/VEIniFile.h"
#include "package/Installation.h"
#include "package/LangStrings.h"

const wchar_t* ProductNameKey(unsigned short language) {
    if (language == kLanguageSimplifiedChinese) return L"prodname_0";
    if (language == kLanguageTraditionalChinese) return L"prodname_1";
    return L"prodname_2";
}

void TakeProductNameFromPackage(const VEStringW& dir) {
    const VEStringW path = dir + L"prod.ini";
    if (!PathFileExistsW(path)) return;
    VEIniFile profile;
    profile.LoadFile(path);
    VEStringW name;
    profile.GetString(L"oem", ProductNameKey(ProductConfig.m_nLanguage), name, L"");
    // A name too long for the field is ignored rather than cut.
    if (name.IsEmpty() || name.GetLength() >= kConfigFieldChars) return;
    wmemcpy(ProductConfig.m_szProductName, name, name.GetLength() + 1);
}

void CreateStartMenuShortcuts(Installation& installation) {
    const VEStringW dir = WithTrailingBackslash(installation.m_strInstallDir);
    TakeProductNameFromPackage(dir);
    if (WantsClientShortcuts() && !g_bExistingInstall)
        CreateFileStartMenu(dir + L"vemeet.exe", LinkFileName(ProductConfig.m_szProductName));
    if (!g_bExistingInstall) CreateFileStartMenu(dir + L"Uninstall.exe", LinkFileName(LangText(kIdsUninstall)));
    MakeSharedShortcuts(dir, CreateFileStartMenu);
}
