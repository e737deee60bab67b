// scrcap.dll and vazuzavez.dll: components whose self-registration notes
// under its own file name that it ran.
#include <windows.h>

#include "tests/companions/CompanionTrace.h"

namespace {

// Set on process attach, so OwnModulePath names this library's own file; a null handle would give
// the host program's path instead.
HMODULE g_hModule = nullptr;

std::wstring OwnModulePath() {
    wchar_t path[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameW(g_hModule, path, static_cast<DWORD>(sizeof(path) / sizeof(path[0])));
    return std::wstring(path, n);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_hModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Notes the library's full path under its file name, e.g. "scrcap.dll"; an empty module path
// returns E_FAIL and writes nothing.
extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
    std::wstring path = OwnModulePath();
    if (path.empty()) return E_FAIL;
    CompanionTrace::WriteText(CompanionTrace::kRegisteredKey, CompanionTrace::FileNameOf(path).c_str(), path);
    return S_OK;
}
