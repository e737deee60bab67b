#include "tests/actions/SystemBitness.h"

#include <windows.h>

bool RunsUnderWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

std::wstring WindowsFolderPath() {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring path = windows;
    if (path.empty() || path.back() != L'\\') path += L'\\';
    return path;
}

std::wstring NativeSystemFolder() {
    return WindowsFolderPath() + (RunsUnderWow64() ? L"Sysnative\\" : L"System32\\");
}

const char* SystemBitnessName() { return RunsUnderWow64() ? "64-bit" : "32-bit"; }
