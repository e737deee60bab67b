// meetctrl.exe: the companion service program. "/install" and "/uninstall"
// manage the service; started by the service manager it is the service; any
// other start ends at once.
#include <windows.h>

#include "tests/companions/CompanionTrace.h"
#include "tests/companions/MeetCtrlService.h"
#include "tests/companions/MeetCtrlSetup.h"
#include "tests/companions/ProgramArguments.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CompanionTrace::RecordThisRun();
    std::wstring arguments = ProgramArguments(GetCommandLineW());
    if (SameTextIgnoringCase(arguments, L"/install")) return InstallMeetCtrlService();
    if (SameTextIgnoringCase(arguments, L"/uninstall")) return UninstallMeetCtrlService();
    return RunMeetCtrlService() ? 0 : 2;
}
