#pragma once
// Captions the dialog's buttons take and compare against, fetched once in
// the chosen interface language. Empty texts until LoadHeldCaptions runs.

extern const wchar_t* g_pszCaptionInstall;   // string id 44, ready state
extern const wchar_t* g_pszCaptionFinished;  // string id 46, finished state
extern const wchar_t* g_pszCaptionFailed;    // string id 47, failed state
extern const wchar_t* g_pszCaptionLaunch;    // string id 84, launch button

// Fetches the four captions in ProductConfig.m_nLanguage; call after start-up
// has chosen the language and before the dialog is created.
void LoadHeldCaptions();
