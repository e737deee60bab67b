#include "app/RunningInstance.h"

#include "ui/SharedInstance.h"

void ActivateRunningInstance() {
    HWND window = g_sharedInstance.hWnd;
    if (!IsWindowVisible(window)) {
        PostMessageW(window, kMsgSecondInstance, kSecondInstanceParam, 0);
        return;
    }
    const DWORD ownThread = GetCurrentThreadId();
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    AttachThreadInput(foregroundThread, ownThread, TRUE);
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else
        ShowWindow(window, IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_RESTORE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
    SetFocus(window);
    AttachThreadInput(foregroundThread, ownThread, FALSE);
    BringWindowToTop(window);
}
