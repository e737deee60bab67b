// PrnHelper.exe: the printer program, run with "install" or "uninstall". It
// works for a moment and ends; on "install" it can make another printer the
// default when a test asks for it, as the real one may.
#include <windows.h>

#include "tests/companions/CompanionTrace.h"
#include "tests/companions/ProgramArguments.h"

namespace {

const DWORD kDefaultWorkMs = 300;

void SetRequestedDefaultPrinter() {
    std::wstring printer =
        CompanionTrace::ReadText(CompanionTrace::kSettingsKey, L"PrnHelperDefaultPrinter");
    if (printer.empty()) return;
    BOOL set = SetDefaultPrinterW(printer.c_str());
    CompanionTrace::WriteText(CompanionTrace::kPrinterKey, L"SetDefault", printer);
    CompanionTrace::WriteNumber(CompanionTrace::kPrinterKey, L"SetDefaultResult", set ? 1 : 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CompanionTrace::RecordThisRun();
    std::wstring arguments = ProgramArguments(GetCommandLineW());
    bool install = SameTextIgnoringCase(arguments, L"install");
    if (!install && !SameTextIgnoringCase(arguments, L"uninstall")) return 1;
    if (install) SetRequestedDefaultPrinter();
    Sleep(CompanionTrace::ReadNumber(CompanionTrace::kSettingsKey, L"PrnHelperWorkMs", kDefaultWorkMs));
    return 0;
}
