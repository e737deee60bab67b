// The installer stub's entry point: start-up runs the whole life of the process.
#include <windows.h>

#include "app/ProductConfig.h"
#include "app/SharedInstance.h"
#include "app/Startup.h"
#include "base/VEConsole.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    if (g_sharedInstance.nRunning == 1) {
        ActivateRunningInstance();
        return 0;
    }
    g_sharedInstance.nRunning = 1;
    LoadProductConfig();
    SelectInterfaceLanguage();

    // Until the dialog exists, show what start-up read.
    const ProductConfiguration& c = ProductConfig;
    StdoutPrintW(L"publisher=%s\nname=%s\ncode=%s\nplayer=%s\noffer_launch=%d\n"
            L"shortcut1_name=%s\nshortcut1_target=%s\nclient_shortcuts=%s\n"
            L"shortcut2_name=%s\nshortcut2_target=%s\nlanguage=%d\n",
            c.m_szPublisher, c.m_szProductName, c.m_szProductCode, c.m_szPlayerName,
            c.m_bOfferLaunch ? 1 : 0, c.m_strShortcut1Name.c_str(), c.m_strShortcut1Target.c_str(),
            c.m_strClientShortcuts.c_str(), c.m_strShortcut2Name.c_str(),
            c.m_strShortcut2Target.c_str(), c.m_nLanguage);
    if (GetEnvironmentVariableW(L"VE_STUB_HOLD_MS", nullptr, 0) > 0) {
        wchar_t ms[16] = {};
        GetEnvironmentVariableW(L"VE_STUB_HOLD_MS", ms, 16);
        Sleep(static_cast<DWORD>(_wtoi(ms)));
    }
    return 0;
}
