/*
 * Installs or removes the "meetctrl" service, with the running program's own quoted path as its
 * binary. Install creates a demand-start, own-process service. When that service already exists,
 * install instead points its binary and settings at this file. Uninstall stops a running service,
 * polling for at most kStopWaitMs, then deletes it. A missing service, or one already marked for
 * deletion, counts as removed (0); any other failure returns 1.
 */
#include "tests/companions/MeetCtrlSetup.h"

#include <windows.h>

#include <string>

#include "tests/companions/CompanionTrace.h"
#include "tests/companions/MeetCtrlService.h"

namespace {

const DWORD kStopWaitMs = 5000;
const DWORD kPollMs = 50;

class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE h) : m_h(h) {}
    ~ServiceHandle() {
        if (m_h) CloseServiceHandle(m_h);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE Get() const { return m_h; }

private:
    SC_HANDLE m_h;
};

// The quotes keep a path with spaces, such as one under Program Files, as a single token for the
// manager.
std::wstring QuotedOwnPath() { return L"\"" + CompanionTrace::OwnImagePath() + L"\""; }

// Points an existing service at this file again (a newer installation in
// another directory installs over an older one).
bool UpdateExistingService(SC_HANDLE manager, const std::wstring& binaryPath) {
    ServiceHandle service(OpenServiceW(manager, kMeetCtrlServiceName, SERVICE_CHANGE_CONFIG));
    return service.Get() &&
           ChangeServiceConfigW(service.Get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                SERVICE_ERROR_NORMAL, binaryPath.c_str(), nullptr, nullptr, nullptr, nullptr,
                                nullptr, kMeetCtrlServiceName);
}

// Asks a running service to stop and waits a little for it; a service in a
// pending state is given the same time to settle first.
void StopAndWait(SC_HANDLE service) {
    bool stopSent = false;
    // Polls every kPollMs for at most kStopWaitMs, which is 100 rounds. The stop is sent only
    // while RUNNING and is tried again only if it failed. A failed query or a STOPPED state ends
    // the wait early.
    for (DWORD waited = 0; waited < kStopWaitMs; waited += kPollMs) {
        SERVICE_STATUS status = {};
        if (!QueryServiceStatus(service, &status) || status.dwCurrentState == SERVICE_STOPPED) return;
        if (status.dwCurrentState == SERVICE_RUNNING && !stopSent) {
            stopSent = ControlService(service, SERVICE_CONTROL_STOP, &status) != FALSE;
        }
        Sleep(kPollMs);
    }
}

}  // namespace

int InstallMeetCtrlService() {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE | SC_MANAGER_CONNECT));
    if (!manager.Get()) return 1;
    std::wstring binaryPath = QuotedOwnPath();
    ServiceHandle service(CreateServiceW(manager.Get(), kMeetCtrlServiceName, kMeetCtrlServiceName,
                                         SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                         SERVICE_ERROR_NORMAL, binaryPath.c_str(), nullptr, nullptr, nullptr,
                                         nullptr, nullptr));
    if (service.Get()) return 0;
    // The last error is read straight after CreateServiceW fails, before any other call can change
    // it.
    if (GetLastError() == ERROR_SERVICE_EXISTS && UpdateExistingService(manager.Get(), binaryPath)) return 0;
    return 1;
}

int UninstallMeetCtrlService() {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.Get()) return 1;
    ServiceHandle service(
        OpenServiceW(manager.Get(), kMeetCtrlServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
    if (!service.Get()) return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST ? 0 : 1;
    StopAndWait(service.Get());
    if (DeleteService(service.Get())) return 0;
    return GetLastError() == ERROR_SERVICE_MARKED_FOR_DELETE ? 0 : 1;
}
