#pragma once
// The executable path of a process, by three methods for the Windows
// generations that support them. Each writes into `out` (259 characters and
// the zero) and returns kProcessQueryOk or kProcessQueryFailed (ProcessList.h).
// A path that does not fit `out` counts as not read: `out` is left alone.
#include <windows.h>

const int kProcessPathUnits = 260;

// Windows 2000: the main module's file name (psapi).
int GetProcessPathByModule(DWORD pid, wchar_t (&out)[kProcessPathUnits]);

// Windows XP: the image path in NT device form, turned into drive-letter form
// through the device map. Also Ok, with `out` untouched, when no drive
// letter leads to the image's device.
int GetProcessPathByDevice(wchar_t (&out)[kProcessPathUnits], DWORD pid);

// Vista and later: QueryFullProcessImageNameW, looked up at run time so the
// program still starts where it is missing; falls back to the device method.
int GetProcessPathFull(DWORD pid, wchar_t (&out)[kProcessPathUnits]);
