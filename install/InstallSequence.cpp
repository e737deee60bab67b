#include "install/InstallSequence.h"

#include "actions/CompanionService.h"
#include "actions/ComponentRegistration.h"
#include "actions/DefaultPrinter.h"
#include "actions/DesktopShortcuts.h"
#include "actions/PrinterPrograms.h"
#include "actions/RegistryEntries.h"
#include "actions/ServiceControl.h"
#include "actions/StartMenuShortcuts.h"
#include "actions/SystemDirCopy.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "base/VEConsole.h"

// Every action is best-effort and logs for itself; only an exception (for
// example the failed rename of an earlier installation's shortcuts) ends the
// sequence, and Installation::Install turns it into report 60000.
int RunInstallSequence(Installation& installation) {
    GetSystemDefaultPrinter(installation);
    installation.WriteLog(L"GetSystemDefaultPrinter finish");

    RegCaptureDll(installation);
    RegVAZuzavezDll(installation);
    installation.WriteLog(L"RegVAZuzavezDll finish");

    RegQeditDll();
    RegService(installation);
    installation.WriteLog(L"RegService finish");

    CreateStartMenuShortcuts(installation);
    CreateDesktopShortcuts(installation);

    RegUninstallInfo(installation);
    RegAppPath(installation.m_strInstallDir);

    InstallPrinterProgram(installation);

    RegIEExecuteApp(installation);
    installation.WriteLog(L"RegIEExecuteApp finish");

    RestoreDefaultPrinter(installation);

    CopyToSystemDir(installation, L"libEasyRTMPClient.dll");
    CopyToSystemDir(installation, L"libEasyRTSPClient.dll");

    StartCompanionService(installation);

    installation.Report(kReportFinished, nullptr);
    StdoutPrintW(L"%s!\r\n", LangText(kIdsInstallFinished).c_str());
    return 0;
}
