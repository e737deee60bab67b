#pragma once
// The interface language: chosen once at start-up from the system's default
// language; the thread's language follows it.
#include <windows.h>

struct LanguageChoice {
    unsigned short index;   // m_nLanguage
    LANGID threadLanguage;  // identifier given to the thread
};

// The interface language for a system default language identifier.
LanguageChoice ChooseLanguage(LANGID systemLanguage);

// Chooses ProductConfig.m_nLanguage from the system's default language and
// sets the thread language to match.
void SelectInterfaceLanguage();
