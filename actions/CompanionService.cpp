#include "actions/CompanionService.h"

#include <windows.h>

#include "actions/ActionContext.h"
#include "actions/CompanionProgram.h"
#include "actions/InstalledPath.h"
#include "actions/PrinterPrograms.h"
#include "actions/ProcessControl.h"
#include "actions/ServiceControl.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"

namespace {

const DWORD kAfterInstallMs = 500;
const DWORD kAfterUninstallMs = 50;
const DWORD kAfterUninstallLogMs = 100;
const DWORD kOldProgramPauseMs = 500;
const int kOldProgramPasses = 12;

void WaitForOldServiceProgram(ActionContext& context, const VEStringW& program) {
    for (int pass = 0; pass < kOldProgramPasses && IsProcessRunning(program); ++pass) {
        StopCompanionService(context);
        Sleep(kOldProgramPauseMs);
    }
}

}  // namespace

void RegService(ActionContext& context) {
    RunHidden(WithTrailingBackslash(context.InstallDir()) + L"meetctrl.exe", L"/install");
    context.WriteLog(LangText(kIdsServiceRegistered));
    Sleep(kAfterInstallMs);
    StartCompanionService(context);
}

void UnregOldService(ActionContext& context) {
    StopCompanionService(context);
    wchar_t installed[kInstalledPathUnits] = {};
    if (!GetInstalledPath(installed)) return;
    const VEStringW oldDir = WithTrailingBackslash(installed);
    const VEStringW program = oldDir + L"meetctrl.exe";

    StopCompanionService(context);
    RunHidden(program, L"/uninstall");
    Sleep(kAfterUninstallMs);
    context.WriteLog(LangText(kIdsServiceDeleted) + L"meetctrl");
    Sleep(kAfterUninstallLogMs);
    if (IsExistingFile(program)) UninstallPrinterProgram(oldDir);
    WaitForOldServiceProgram(context, program);
}
