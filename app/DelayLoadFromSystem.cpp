#include "app/DelayLoadFromSystem.h"

#include "base/VESystemLibrary.h"

namespace {

bool IsSideBySideLibrary(const char* name) {
    return lstrcmpiA(name, "comctl32.dll") == 0;
}

}  // namespace

FARPROC WINAPI DelayLoadFromSystem(unsigned notification, PDelayLoadInfo info) {
    if (notification != dliNotePreLoadLibrary || !info || !info->szDll) return nullptr;
    if (IsSideBySideLibrary(info->szDll)) return nullptr;
    wchar_t name[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, info->szDll, -1, name, MAX_PATH)) return nullptr;
    return reinterpret_cast<FARPROC>(LoadSystemLibrary(name));
}

extern "C" {
PfnDliHook __pfnDliNotifyHook2 = DelayLoadFromSystem;
}
