#pragma once
// The application object. InitInstance is the process's life: when it
// returns false, RunApplication returns at once (the process ends); when it
// returns true, RunApplication runs a message loop until WM_QUIT.
#include <windows.h>

class CWnd;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The base registers the common control classes.
    virtual bool InitInstance();
    // The message loop after a successful InitInstance; returns WM_QUIT's code.
    virtual int Run();

    // The application object of the process (the last one constructed).
    static CWinApp* GetCurrent();

    HINSTANCE m_hInstance;
    CWnd* m_pMainWnd = nullptr;
};

// Calls app.InitInstance and, only when it succeeds, app.Run. Returns the
// process's exit code.
int RunApplication(CWinApp& app);
