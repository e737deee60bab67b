#pragma once
// The process-wide product configuration, filled at start-up from the
// configuration text at the end of the installer file and only read
// afterwards (the shortcut step may replace the product name), and the values
// of an existing installation that are noted when the installation starts.
#include "base/VEString.h"

enum : unsigned short {
    kLanguageSimplifiedChinese = 0,
    kLanguageTraditionalChinese = 1,
    kLanguageEnglish = 2,
};

const int kConfigFieldChars = 256;

struct ProductConfiguration {
    wchar_t m_szPublisher[kConfigFieldChars];
    wchar_t m_szProductName[kConfigFieldChars];
    wchar_t m_szProductCode[kConfigFieldChars];
    wchar_t m_szPlayerName[kConfigFieldChars];
    bool m_bOfferLaunch;
    VEStringW m_strShortcut1Name;
    VEStringW m_strShortcut1Target;
    VEStringW m_strClientShortcuts;
    VEStringW m_strShortcut2Name;
    VEStringW m_strShortcut2Target;
    unsigned short m_nLanguage;

    ProductConfiguration();
};

extern ProductConfiguration ProductConfig;

// Set when the chosen directory already holds "vemeet.exe".
extern bool g_bExistingInstall;
extern wchar_t g_szExistingProductName[kConfigFieldChars];
