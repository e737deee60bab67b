#include "base/VESystemLibrary.h"

#include <wchar.h>

bool CanRestrictLibrarySearch() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel && GetProcAddress(kernel, "SetDefaultDllDirectories") != nullptr;
}

bool SystemLibraryPath(const wchar_t* name, wchar_t* path, UINT units) {
    if (units == 0) return false;
    path[0] = L'\0';
    const UINT length = GetSystemDirectoryW(path, units);
    const size_t nameLength = wcslen(name);
    // directory, "\", name and the terminating zero
    if (length == 0 || length + 1 + nameLength + 1 > units) {
        path[0] = L'\0';
        return false;
    }
    UINT at = length;
    if (path[at - 1] != L'\\') path[at++] = L'\\';
    wmemcpy(path + at, name, nameLength + 1);
    return true;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (CanRestrictLibrarySearch()) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t path[MAX_PATH];
    if (!SystemLibraryPath(name, path, MAX_PATH)) return nullptr;
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
