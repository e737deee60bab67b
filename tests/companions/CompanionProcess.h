#pragma once
// Starting a program the way a test needs it: with arguments, optionally
// waiting for its end.
#include <windows.h>

#include <string>

struct ProgramOutcome {
    bool started = false;
    bool ended = false;      // it ended within the time allowed
    DWORD exitCode = 0;      // valid when it ended
};

// Starts path with arguments; the process handle, or null when it could not
// be started. The caller closes the handle.
HANDLE StartProgram(const std::wstring& path, const std::wstring& arguments);

// Starts path with arguments and waits at most timeoutMs for it to end.
ProgramOutcome RunProgram(const std::wstring& path, const std::wstring& arguments, DWORD timeoutMs);
