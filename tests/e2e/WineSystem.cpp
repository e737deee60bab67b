#include "tests/e2e/WineSystem.h"

#include <shlobj.h>

#include <algorithm>

#include "actions/RegistryEntries.h"
#include "tests/companions/CompanionTrace.h"
#include "tests/package/InstallTestSupport.h"

namespace {

const wchar_t kServiceName[] = L"meetctrl";
const DWORD kServiceSettleMs = 15000;
const DWORD kPollMs = 50;

std::wstring WithBackslash(std::wstring path) {
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

std::wstring SpecialFolder(int csidl) {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, csidl, TRUE)) return std::wstring();
    return WithBackslash(folder);
}

class ScHandle {
public:
    explicit ScHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~ScHandle() {
        if (m_handle) CloseServiceHandle(m_handle);
    }
    ScHandle(const ScHandle&) = delete;
    ScHandle& operator=(const ScHandle&) = delete;
    SC_HANDLE Get() const { return m_handle; }

private:
    SC_HANDLE m_handle;
};

}  // namespace

ServiceFacts QueryCompanionService() {
    ServiceFacts facts;
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    ScHandle service(manager.Get() ? OpenServiceW(manager.Get(), kServiceName,
                                                  SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG)
                                   : nullptr);
    if (!service.Get()) return facts;
    facts.installed = true;
    SERVICE_STATUS status = {};
    if (QueryServiceStatus(service.Get(), &status)) facts.state = status.dwCurrentState;
    DWORD needed = 0;
    QueryServiceConfigW(service.Get(), nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed + sizeof(QUERY_SERVICE_CONFIGW));
    QUERY_SERVICE_CONFIGW* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    if (QueryServiceConfigW(service.Get(), config, static_cast<DWORD>(buffer.size()), &needed) &&
        config->lpBinaryPathName)
        facts.binaryPath = config->lpBinaryPathName;
    return facts;
}

void RemoveCompanionService() {
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    ScHandle service(manager.Get() ? OpenServiceW(manager.Get(), kServiceName, SERVICE_ALL_ACCESS) : nullptr);
    if (!service.Get()) return;
    SERVICE_STATUS status = {};
    for (DWORD waited = 0; waited < kServiceSettleMs; waited += kPollMs) {
        if (!QueryServiceStatus(service.Get(), &status) || status.dwCurrentState == SERVICE_STOPPED) break;
        if (status.dwCurrentState == SERVICE_RUNNING) ControlService(service.Get(), SERVICE_CONTROL_STOP, &status);
        Sleep(kPollMs);
    }
    DeleteService(service.Get());
}

std::wstring CommonProgramsFolder() { return SpecialFolder(CSIDL_COMMON_PROGRAMS); }

std::wstring CommonDesktopFolder() { return SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY); }

std::wstring WindowsFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    return WithBackslash(folder);
}

std::wstring System32Folder() { return WindowsFolder() + L"System32\\"; }

std::wstring SysWow64Folder() { return WindowsFolder() + L"SysWOW64\\"; }

std::vector<std::wstring> FileNamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((WithBackslash(folder) + L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

void DeleteRegistryTree(HKEY root, const std::wstring& subKey) {
    RegDeleteTreeW(root, subKey.c_str());
    RegDeleteKeyW(root, subKey.c_str());
}

void RemoveInstallationTraces(const std::wstring& dir, const std::vector<std::wstring>& productNames,
                              const std::vector<std::wstring>& desktopLinks) {
    RemoveCompanionService();
    for (const std::wstring& name : productNames) {
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + name);
        RemoveTree(CommonProgramsFolder() + name);
    }
    for (const std::wstring& link : desktopLinks) DeleteFileW((CommonDesktopFolder() + link).c_str());
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, kAppPathKey);
    DeleteRegistryTree(HKEY_CLASSES_ROOT, kUrlProtocolKey);
    for (const wchar_t* library : {L"libEasyRTMPClient.dll", L"libEasyRTSPClient.dll"}) {
        DeleteFileW((System32Folder() + library).c_str());
        DeleteFileW((SysWow64Folder() + library).c_str());
    }
    DeleteFileW((WindowsFolder() + L"zq3100Printer.ini").c_str());
    RemoveTree(dir);
    CompanionTrace::Clear();
}
