#include "actions/ProcessPath.h"

#include <psapi.h>
#include <wchar.h>

#include "actions/DeviceMap.h"
#include "actions/ProcessList.h"
#include "base/VEDebugPrint.h"

namespace {

// Room the system gets for a path; one more zero unit stays behind it.
const DWORD kSystemPathUnits = 261;

const DWORD kQueryInformation = PROCESS_QUERY_INFORMATION;               // 0x400
const DWORD kQueryLimitedInformation = PROCESS_QUERY_LIMITED_INFORMATION; // 0x1000
const DWORD kQueryAndRead = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;  // 0x410

typedef BOOL(WINAPI* QueryFullProcessImageNameFn)(HANDLE, DWORD, LPWSTR, PDWORD);

bool CopyIfFits(const wchar_t* path, wchar_t (&out)[kProcessPathUnits]) {
    const size_t length = wcsnlen(path, kProcessPathUnits);
    if (length >= static_cast<size_t>(kProcessPathUnits)) return false;
    wmemcpy(out, path, length + 1);
    return true;
}

int QueryFullImageName(HANDLE process, QueryFullProcessImageNameFn query, wchar_t (&out)[kProcessPathUnits]) {
    wchar_t path[kSystemPathUnits + 1] = {};
    DWORD size = kSystemPathUnits;
    if (!query(process, 0, path, &size)) return kProcessQueryFailed;
    return CopyIfFits(path, out) ? kProcessQueryOk : kProcessQueryFailed;
}

}  // namespace

int GetProcessPathByModule(DWORD pid, wchar_t (&out)[kProcessPathUnits]) {
    HANDLE process = OpenProcess(kQueryAndRead, FALSE, pid);
    if (!process) return kProcessQueryFailed;
    wchar_t path[kSystemPathUnits + 1] = {};
    int result = kProcessQueryFailed;
    if (GetModuleFileNameExW(process, nullptr, path, kSystemPathUnits)) {
        if (CopyIfFits(path, out)) result = kProcessQueryOk;
    } else {
        DebugPrintA("GetModuleFileNameExW(%d) failed. errno=%d\r\n", static_cast<int>(pid),
                    static_cast<int>(GetLastError()));
    }
    CloseHandle(process);
    return result;
}

int GetProcessPathByDevice(wchar_t (&out)[kProcessPathUnits], DWORD pid) {
    HANDLE process = OpenProcess(kQueryInformation, FALSE, pid);
    if (!process) return kProcessQueryFailed;

    DeviceMap devices;
    BuildDeviceMap(devices);

    wchar_t image[kSystemPathUnits + 1] = {};
    if (!GetProcessImageFileNameW(process, image, kSystemPathUnits)) {
        DebugPrintA("GetProcessImageFileName(%d) failed. errno=%d\r\n", static_cast<int>(pid),
                    static_cast<int>(GetLastError()));
        CloseHandle(process);
        return kProcessQueryFailed;
    }
    CloseHandle(process);

    VEStringW drivePath;
    if (!DevicePathToDrivePath(devices, image, drivePath)) return kProcessQueryOk;
    return CopyIfFits(drivePath, out) ? kProcessQueryOk : kProcessQueryFailed;
}

int GetProcessPathFull(DWORD pid, wchar_t (&out)[kProcessPathUnits]) {
    HANDLE process = OpenProcess(kQueryInformation, FALSE, pid);
    if (!process) process = OpenProcess(kQueryLimitedInformation, FALSE, pid);
    if (!process) return kProcessQueryFailed;

    HMODULE kernel = LoadLibraryW(L"Kernel32.dll");
    if (!kernel) {
        CloseHandle(process);
        return kProcessQueryFailed;
    }
    QueryFullProcessImageNameFn query = reinterpret_cast<QueryFullProcessImageNameFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "QueryFullProcessImageNameW")));
    if (!query) {
        CloseHandle(process);
        FreeLibrary(kernel);
        return kProcessQueryFailed;
    }
    int result = QueryFullImageName(process, query, out);
    CloseHandle(process);
    if (result != kProcessQueryOk) result = GetProcessPathByDevice(out, pid);
    FreeLibrary(kernel);
    return result;
}
