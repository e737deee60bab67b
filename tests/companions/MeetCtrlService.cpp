/*
 * Runs the "meetctrl" service under the control dispatcher. ServiceMain registers HandleControl,
 * reports its states and blocks on a manual-reset event that a stop control sets. The globals are
 * shared between ServiceMain and HandleControl, which the dispatcher runs on another thread. The
 * start and stop counts are written before the matching state is reported.
 */
#include "tests/companions/MeetCtrlService.h"

#include <windows.h>

#include "tests/companions/CompanionTrace.h"

const wchar_t* const kMeetCtrlServiceName = L"meetctrl";

namespace {

SERVICE_STATUS_HANDLE g_hStatus = nullptr;
HANDLE g_hStopRequested = nullptr;
SERVICE_STATUS g_status = {};

void ReportState(DWORD state, DWORD waitHintMs) {
    g_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    g_status.dwCurrentState = state;
    g_status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    g_status.dwWin32ExitCode = NO_ERROR;
    g_status.dwServiceSpecificExitCode = 0;
    g_status.dwWaitHint = waitHintMs;
    // The checkpoint rises with each pending report to show progress and drops to 0 in the settled
    // states.
    g_status.dwCheckPoint = (state == SERVICE_RUNNING || state == SERVICE_STOPPED) ? 0 : g_status.dwCheckPoint + 1;
    SetServiceStatus(g_hStatus, &g_status);
}

DWORD WINAPI HandleControl(DWORD control, DWORD, void*, void*) {
    switch (control) {
    case SERVICE_CONTROL_STOP:
        if (g_status.dwCurrentState != SERVICE_RUNNING) return ERROR_SERVICE_CANNOT_ACCEPT_CTRL;
        ReportState(SERVICE_STOP_PENDING, 1000);
        SetEvent(g_hStopRequested);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        SetServiceStatus(g_hStatus, &g_status);
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// Stays in a pending state for the delay a test asked for.
void PendFor(DWORD pendingState, const wchar_t* delaySetting) {
    DWORD delay = CompanionTrace::ReadNumber(CompanionTrace::kSettingsKey, delaySetting, 0);
    if (delay == 0) return;
    // The wait hint is a second longer than the delay, so the manager allows the whole pending
    // time.
    ReportState(pendingState, delay + 1000);
    Sleep(delay);
}

void WINAPI ServiceMain(DWORD, LPWSTR*) {
    g_hStatus = RegisterServiceCtrlHandlerExW(kMeetCtrlServiceName, HandleControl, nullptr);
    if (!g_hStatus) return;
    g_hStopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ReportState(SERVICE_START_PENDING, 1000);
    PendFor(SERVICE_START_PENDING, L"ServiceStartDelayMs");

    CompanionTrace::WriteText(CompanionTrace::kServiceKey, L"ImagePath", CompanionTrace::OwnImagePath());
    CompanionTrace::CountServiceEvent(L"Starts");
    ReportState(SERVICE_RUNNING, 0);

    WaitForSingleObject(g_hStopRequested, INFINITE);
    PendFor(SERVICE_STOP_PENDING, L"ServiceStopDelayMs");
    CompanionTrace::CountServiceEvent(L"Stops");
    CloseHandle(g_hStopRequested);
    g_hStopRequested = nullptr;
    ReportState(SERVICE_STOPPED, 0);
}

}  // namespace

bool RunMeetCtrlService() {
    wchar_t name[16];
    // The table entry needs a writable name, so the constant is copied; the dispatcher call fails
    // at once outside the manager, and WinMain then exits with 2.
    lstrcpynW(name, kMeetCtrlServiceName, 16);
    SERVICE_TABLE_ENTRYW table[] = {{name, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) != FALSE;
}
