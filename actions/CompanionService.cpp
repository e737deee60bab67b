#include "actions/CompanionService.h"

#include <windows.h>

#include "actions/ActionPaths.h"
#include "actions/CompanionProgram.h"
#include "actions/InstalledPath.h"
#include "actions/PrinterPrograms.h"
#include "actions/ProcessControl.h"
#include "actions/ServiceControl.h"
#include "package/Installation.h"
#include "package/LangStrings.h"

namespace {

const DWORD kAfterInstallMs = 500;
const DWORD kAfterUninstallMs = 50;
const DWORD kAfterUninstallLogMs = 100;
const DWORD kOldProgramPauseMs = 500;
const int kOldProgramPasses = 12;

void WaitForOldServiceProgram(Installation& installation, const VEStringW& program) {
    for (int pass = 0; pass < kOldProgramPasses && IsProcessRunning(program); ++pass) {
        StopCompanionService(installation);
        Sleep(kOldProgramPauseMs);
    }
}

}  // namespace

void RegService(Installation& installation) {
    RunHidden(WithTrailingBackslash(installation.m_strInstallDir) + L"meetctrl.exe", L"/install");
    installation.WriteLog(LangText(kIdsServiceRegistered));
    Sleep(kAfterInstallMs);
    StartCompanionService(installation);
}

void UnregOldService(Installation& installation) {
    StopCompanionService(installation);
    wchar_t installed[kInstalledPathUnits] = {};
    if (!GetInstalledPath(installed)) return;
    const VEStringW oldDir = WithTrailingBackslash(installed);
    const VEStringW program = oldDir + L"meetctrl.exe";

    StopCompanionService(installation);
    RunHidden(program, L"/uninstall");
    Sleep(kAfterUninstallMs);
    installation.WriteLog(LangText(kIdsServiceDeleted) + L"meetctrl");
    Sleep(kAfterUninstallLogMs);
    if (IsExistingFile(program)) UninstallPrinterProgram(oldDir);
    WaitForOldServiceProgram(installation, program);
}
