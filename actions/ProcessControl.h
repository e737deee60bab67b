#pragma once
// Whether a program runs: is there a process whose executable is the file at
// this full path? Nothing is cached; every question lists the processes anew.
#include <windows.h>

enum ProcessPathMethod {
    kPathByModule,  // Windows 2000
    kPathByDevice,  // Windows XP and Server 2003
    kPathFull,      // Vista and later, and unknown versions
};

// The method for a Windows NT kernel version (0.0 when it was not read).
ProcessPathMethod ChooseProcessPathMethod(DWORD major, DWORD minor);

// Equal strings when the ASCII letters a-z and A-Z are taken without regard
// to case; every other unit must be the same.
bool SamePathIgnoringAsciiCase(const wchar_t* a, const wchar_t* b);

// True when some running process's executable path equals `path` (whole
// strings compared with SamePathIgnoringAsciiCase); false also when the
// processes could not be listed. Uses the method chosen for OsVersion.
bool IsProcessRunning(const wchar_t* path);
