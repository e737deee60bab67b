#include "actions/ServiceControl.h"

#include <windows.h>
#include <mmsystem.h>

#include "actions/ActionContext.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"

const wchar_t* const kCompanionServiceName = L"meetctrl";

namespace {

const DWORD kServiceAccess = SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP;
const DWORD kStateWaitMs = 10000;
const DWORD kStatePollMs = 100;
// The label of both service lines, as the log has always had it.
const wchar_t* const kServiceLogLabel = L":meectrl";

struct ServiceTransition {
    DWORD fromState;
    DWORD toState;
    unsigned short logTextId;
    bool (*request)(SC_HANDLE service);
};

bool RequestStart(SC_HANDLE service) { return StartServiceW(service, 0, nullptr) != FALSE; }

bool RequestStop(SC_HANDLE service) {
    SERVICE_STATUS status = {};
    return ControlService(service, SERVICE_CONTROL_STOP, &status) != FALSE;
}

// Polls until the service reaches `state`; false when a query fails or the
// wait runs out.
bool WaitForState(SC_HANDLE service, DWORD state) {
    SERVICE_STATUS status = {};
    const DWORD start = timeGetTime();
    if (!QueryServiceStatus(service, &status)) return false;
    for (;;) {
        if (timeGetTime() - start > kStateWaitMs) return false;
        Sleep(kStatePollMs);
        if (status.dwCurrentState == state) return true;
        if (!QueryServiceStatus(service, &status)) return false;
    }
}

bool IsInState(SC_HANDLE service, DWORD state) {
    SERVICE_STATUS status = {};
    return QueryServiceStatus(service, &status) && status.dwCurrentState == state;
}

void DriveService(ActionContext& context, const ServiceTransition& transition) {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, GENERIC_EXECUTE);
    if (!manager) return;
    SC_HANDLE service = OpenServiceW(manager, kCompanionServiceName, kServiceAccess);
    if (service) {
        if (IsInState(service, transition.fromState) && transition.request(service) &&
            WaitForState(service, transition.toState))
            context.WriteLog(LangText(transition.logTextId) + kServiceLogLabel);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
}

}  // namespace

void StartCompanionService(ActionContext& context) {
    DriveService(context, {SERVICE_STOPPED, SERVICE_RUNNING, kIdsServiceStarted, RequestStart});
}

void StopCompanionService(ActionContext& context) {
    DriveService(context, {SERVICE_RUNNING, SERVICE_STOPPED, kIdsServiceStopped, RequestStop});
}
