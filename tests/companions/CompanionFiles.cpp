#include "tests/companions/CompanionFiles.h"

#include <windows.h>

namespace {

typedef WCHAR*(CDECL* DosFileNameFn)(const char*);

// Wine maps host paths to DOS paths itself; without it the root drive Z: is
// where Wine puts the host's root.
std::wstring DosPathOfHostPath(const char* hostPath) {
    std::wstring result;
    DosFileNameFn toDos = reinterpret_cast<DosFileNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (toDos) {
        WCHAR* dos = toDos(hostPath);
        if (dos) {
            result = dos;
            HeapFree(GetProcessHeap(), 0, dos);
            return result;
        }
    }
    result = L"Z:";
    for (const char* p = hostPath; *p; ++p) result += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return result;
}

}  // namespace

std::wstring CompanionDir() {
    std::wstring dir = DosPathOfHostPath(VE_COMPANIONS_DIR);
    if (dir.empty() || dir.back() != L'\\') dir += L'\\';
    return dir;
}

std::wstring CompanionPath(const wchar_t* fileName) { return CompanionDir() + fileName; }
