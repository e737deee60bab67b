#include "base/OsVersion.h"

namespace {

OsVersionInfo ReadOsVersion() {
    OsVersionInfo version = {0, 0, 0};
    DWORD build = 0;
    if (QueryNtVersion(&version.major, &version.minor, &build)) version.build = build & 0xFFFF;
    return version;
}

}  // namespace

OsVersionInfo OsVersion = ReadOsVersion();

bool QueryNtVersion(DWORD* major, DWORD* minor, DWORD* build) {
    typedef void(WINAPI * RtlGetNtVersionNumbersFn)(DWORD*, DWORD*, DWORD*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return false;
    auto fn = reinterpret_cast<RtlGetNtVersionNumbersFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers")));
    if (!fn) return false;
    DWORD ignored = 0;
    fn(major ? major : &ignored, minor ? minor : &ignored, build ? build : &ignored);
    return true;
}
