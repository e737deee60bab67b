// Drives one installation through the real setup dialog the way a user
// would: waits for the dialog, sets the install directory, clicks the install
// button, follows the caption until the finished or failed state, saves a
// screenshot and ends the dialog. Prints what it saw.
//
//   demo_driver INSTALLER DIRECTORY|- SCREENSHOT.png   ("-" keeps the proposed directory)
#include <windows.h>
#include <stdio.h>

#include <string>

#include "../gui/InstallerRun.h"
#include "../gui/WindowScreenshot.h"
#include "resources/resource.h"

namespace {

void Say(const std::wstring& text) {
    char utf8[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof(utf8), nullptr, nullptr);
    fputs(utf8, stdout);
    fputs("\n", stdout);
    fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        fputs("usage: demo_driver INSTALLER DIRECTORY SCREENSHOT.png\n", stderr);
        return 2;
    }
    InstallerRun run;
    if (!run.Start(argv[1]) || !run.WaitForDialog(30000)) {
        Say(L"the setup dialog did not appear");
        return 1;
    }
    Say(L"dialog: \"" + run.Title() + L"\", install button \"" + run.Text(IDOK) + L"\"");
    Say(L"proposed directory: " + run.Text(IDC_PATH_EDIT));
    Say(L"disk: " + run.Text(IDC_DISK_INFO));
    if (std::wstring(argv[2]) != L"-") run.SetText(IDC_PATH_EDIT, argv[2]);
    Say(L"installing into: " + run.Text(IDC_PATH_EDIT));

    const std::wstring ready = run.Text(IDOK);
    run.PostCommand(IDOK);
    std::wstring state = run.WaitForTextChange(IDOK, ready, 30000);
    // The installing caption ends in "..."; wait for the final one.
    while (!state.empty() && state.size() >= 3 && state.compare(state.size() - 3, 3, L"...") == 0)
        state = run.WaitForTextChange(IDOK, state, 300000);
    if (state.empty()) {
        Say(L"no final state within five minutes");
        return 1;
    }
    Sleep(500);  // let the last paint reach the screen
    Say(L"outcome: \"" + state + L"\"" + (run.IsVisible(IDC_LAUNCH) ? L" (launch offered)" : L""));
    if (SaveWindowScreenshot(run.Dialog(), argv[3])) Say(L"screenshot: " + std::wstring(argv[3]));

    // Close as a user would once it is over: the drawn close button's command.
    run.PostCommand(IDCANCEL);
    run.WaitForExit(20000);
    return 0;
}
