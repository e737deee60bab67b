#pragma once
// The process-wide product configuration, read from the configuration text at
// the end of the installer file, and the values of an existing installation
// that the dialog finds when the installation starts.
#include <windows.h>
#include "base/VEString.h"

enum : unsigned short {
    kLanguageSimplifiedChinese = 0,
    kLanguageTraditionalChinese = 1,
    kLanguageEnglish = 2,
};

const int kConfigTextSize = 768;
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

// Set by the dialog when the chosen directory already holds "vemeet.exe".
extern bool g_bExistingInstall;
extern wchar_t g_szExistingProductName[kConfigFieldChars];

// Fills `config` (every field but the language) from the 768 bytes of a
// configuration text in the system's ANSI code page. Fields are separated by
// ";"; missing fields are empty, fields from number 10 on are ignored, and
// fields 0 to 3 are cut to 255 characters.
void ParseConfigText(const unsigned char (&bytes)[kConfigTextSize], ProductConfiguration& config);

struct LanguageChoice {
    unsigned short index;   // m_nLanguage
    LANGID threadLanguage;  // identifier given to the thread
};

// The interface language for a system default language identifier.
LanguageChoice ChooseLanguage(LANGID systemLanguage);
