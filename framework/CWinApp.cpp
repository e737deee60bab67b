#include "framework/CWinApp.h"

#include <commctrl.h>

namespace {

CWinApp* g_currentApp = nullptr;

}  // namespace

CWinApp::CWinApp() : m_hInstance(::GetModuleHandleW(nullptr)) {
    g_currentApp = this;
}

CWinApp::~CWinApp() {
    if (g_currentApp == this) g_currentApp = nullptr;
}

CWinApp* CWinApp::GetCurrent() {
    return g_currentApp;
}

bool CWinApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    // Without them only the common controls are missing; the application goes on.
    ::InitCommonControlsEx(&controls);
    return true;
}

int CWinApp::Run() {
    MSG msg;
    BOOL got;
    while ((got = ::GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) return -1;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

int RunApplication(CWinApp& app) {
    if (!app.InitInstance()) return 0;
    return app.Run();
}
