#include "ui/HeldCaptions.h"

#include "base/LangStrings.h"
#include "base/ProductConfig.h"

const wchar_t* g_pszCaptionInstall = L"";
const wchar_t* g_pszCaptionFinished = L"";
const wchar_t* g_pszCaptionFailed = L"";
const wchar_t* g_pszCaptionLaunch = L"";

void LoadHeldCaptions() {
    const unsigned short language = ProductConfig.m_nLanguage;
    g_pszCaptionInstall = GetLangString(language, kIdsInstallNow);
    g_pszCaptionFinished = GetLangString(language, kIdsInstallFinished);
    g_pszCaptionFailed = GetLangString(language, kIdsInstallFailed);
    g_pszCaptionLaunch = GetLangString(language, kIdsRunProgram);
}
