#include "actions/PrinterPrograms.h"

#include <windows.h>

#include "actions/ActionContext.h"
#include "actions/CompanionProgram.h"
#include "actions/ProcessControl.h"

namespace {

const DWORD kPrinterProgramPauseMs = 20;
const int kPrinterProgramPauses = 150;

void RunPrinterProgram(const VEStringW& dir, const wchar_t* parameter) {
    const VEStringW program = dir + L"PrnHelper.exe";
    RunHidden(program, parameter);
    for (int pause = 0; pause < kPrinterProgramPauses && IsProcessRunning(program); ++pause)
        Sleep(kPrinterProgramPauseMs);
}

}  // namespace

void InstallPrinterProgram(ActionContext& context) { RunPrinterProgram(context.InstallDir(), L"install"); }

void UninstallPrinterProgram(const VEStringW& dir) { RunPrinterProgram(dir, L"uninstall"); }
