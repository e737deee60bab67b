#include "actions/ProcessList.h"

#include "base/VEDebugPrint.h"

int GetProcessList(ProcessList& list) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        DebugPrintW(L"CreateToolhelp32Snapshot failed! error=%u\n", GetLastError());
        return kProcessQueryFailed;
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        list.AddTail(entry);
    CloseHandle(snapshot);
    return kProcessQueryOk;
}
