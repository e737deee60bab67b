// SetupPrnX64.exe: the 64-bit printer setup, which the installer only waits
// for. It sleeps for the number of milliseconds given as its argument.
#include <windows.h>

#include <cwchar>

#include "tests/companions/CompanionTrace.h"
#include "tests/companions/ProgramArguments.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CompanionTrace::RecordThisRun();
    std::wstring arguments = ProgramArguments(GetCommandLineW());
    Sleep(static_cast<DWORD>(wcstoul(arguments.c_str(), nullptr, 10)));
    return 0;
}
