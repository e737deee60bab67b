#pragma once
// Where the stub's delay-loaded libraries (gdiplus, comctl32, winmm: see
// cmake/DelayImports.cmake) come from. The delay-load helper would call
// LoadLibraryA with the bare name, which on a Windows without the restricted
// search (app/DllSearchSafety.h) looks in the installer's folder first. This
// notification hook, installed as the helper's __pfnDliNotifyHook2, loads
// each of them from the system directory instead.
#include <windows.h>
#include <delayimp.h>

// The hook: on dliNotePreLoadLibrary the system directory's library. Null
// (the helper then loads the bare name itself, which the restricted search
// keeps to the system directory) when it is not there, and for
// "comctl32.dll": that one is the side-by-side assembly the manifest names,
// and the activation context redirects only its bare name; a full path would
// load the old version 5. Null for every other notification, which leaves
// the helper's own handling.
FARPROC WINAPI DelayLoadFromSystem(unsigned notification, PDelayLoadInfo info);
