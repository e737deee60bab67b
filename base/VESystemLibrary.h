#pragma once
// Loading the system's own libraries without ever looking beside the
// installer: the installer runs from a folder full of other downloads, and a
// library planted there under a system library's name must not load.
#include <windows.h>

// Whether LoadLibraryExW understands the LOAD_LIBRARY_SEARCH_* flags
// (Windows 8 and later, and Windows 7 with KB2533623): kernel32 then exports
// SetDefaultDllDirectories.
bool CanRestrictLibrarySearch();

// Writes the system directory joined with `name` ("C:\Windows\system32\name")
// into `path`; false (and empty text) when the directory cannot be taken or
// the result does not fit in `units`.
bool SystemLibraryPath(const wchar_t* name, wchar_t* path, UINT units);

// Loads the system library `name` (a bare file name such as "winmm.dll")
// from the system directory only; null when it is not there. Where the
// search flags exist, the bare name goes through LOAD_LIBRARY_SEARCH_SYSTEM32,
// which still honours the process's activation context; elsewhere the full
// path is loaded, with the library's own dependencies looked up from its
// folder rather than the installer's.
HMODULE LoadSystemLibrary(const wchar_t* name);
