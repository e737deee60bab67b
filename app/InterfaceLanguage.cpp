#include "app/InterfaceLanguage.h"

#include "base/OsVersion.h"
#include "base/ProductConfig.h"

LanguageChoice ChooseLanguage(LANGID systemLanguage) {
    switch (systemLanguage) {
    case 2052: return {kLanguageSimplifiedChinese, 2052};
    case 1028:
    case 3076: return {kLanguageTraditionalChinese, systemLanguage};
    case 1033: return {kLanguageEnglish, 1033};
    default: return {kLanguageSimplifiedChinese, 2052};
    }
}

void SelectInterfaceLanguage() {
    const LanguageChoice choice = ChooseLanguage(GetSystemDefaultLangID());
    ProductConfig.m_nLanguage = choice.index;
    DWORD major = 0;
    // Without the version, assume a current system: it has SetThreadUILanguage.
    if (QueryNtVersion(&major, nullptr, nullptr) && major < 6)
        SetThreadLocale(MAKELCID(choice.threadLanguage, SORT_DEFAULT));
    else
        SetThreadUILanguage(choice.threadLanguage);
}
