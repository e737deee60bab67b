#pragma once
// The running Windows NT kernel's version, taken once during static
// initialisation from ntdll's RtlGetNtVersionNumbers (all 0 when missing).
#include <windows.h>

struct OsVersionInfo {
    DWORD major;
    DWORD minor;
    DWORD build;  // low 16 bits only
};

extern OsVersionInfo OsVersion;

// Asks ntdll for the version numbers; false when the export is missing.
bool QueryNtVersion(DWORD* major, DWORD* minor, DWORD* build);
