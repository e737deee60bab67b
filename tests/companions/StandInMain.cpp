// vemeet.exe, Uninstall.exe, zqplayer.exe, vozararoza.exe: programs the
// installer only points shortcuts at or launches. Each notes that it was
// started, with its path and arguments, and ends.
#include <windows.h>

#include "tests/companions/CompanionTrace.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CompanionTrace::RecordThisRun();
    return 0;
}
