#include "actions/InstalledProductName.h"

#include "base/FilePath.h"
#include "base/ProductConfig.h"
#include "base/VEIniFile.h"

const wchar_t* ProductNameKey(unsigned short language) {
    if (language == kLanguageSimplifiedChinese) return L"prodname_0";
    if (language == kLanguageTraditionalChinese) return L"prodname_1";
    return L"prodname_2";
}

VEStringW ReadInstalledProductName(const VEStringW& dir) {
    const VEStringW path = JoinPath(dir, L"prod.ini");
    VEStringW name;
    if (!IsExistingFile(path)) return name;
    VEIniFile profile;
    profile.LoadFile(path);
    profile.GetString(L"oem", ProductNameKey(ProductConfig.m_nLanguage), name, L"");
    return name;
}
