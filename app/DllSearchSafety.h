#pragma once
// The process-wide library search of the installer, restricted before
// anything else runs: libraries named without a path come from the system
// directory only, never from the installer's own folder (a downloads folder
// that may hold a planted "version.dll" or "winmm.dll") nor from the current
// directory.
//
// Linked into the stub as an object (not from a static library, which would
// drop it): a TLS callback calls RestrictDllSearch when the process attaches,
// before the C run-time's start-up and every static initialiser. Only the
// libraries of the executable's static import table are loaded before that,
// and those are all libraries that Windows loads from its own directory.

// SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) where kernel32 has it
// (Windows 8 and later, Windows 7 with KB2533623), then SetDllDirectoryW(L"")
// to take the current directory out of the search in every case.
void RestrictDllSearch();
