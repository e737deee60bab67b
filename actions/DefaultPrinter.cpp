#include "actions/DefaultPrinter.h"

#include <windows.h>

#include <vector>

#include "actions/ActionPaths.h"
#include "actions/ProcessControl.h"
#include "actions/SpoolerFunctions.h"
#include "package/Installation.h"
#include "package/LangStrings.h"

namespace {

const DWORD kPrinterProgramPauseMs = 200;
const int kPrinterProgramPauses = 62;

void WaitForPrinterPrograms(const VEStringW& dir) {
    const VEStringW helper = dir + L"PrnHelper.exe";
    const VEStringW setup64 = dir + L"SetupPrnX64.exe";
    for (int pause = 0; pause < kPrinterProgramPauses && (IsProcessRunning(helper) || IsProcessRunning(setup64));
         ++pause)
        Sleep(kPrinterProgramPauseMs);
}

}  // namespace

void GetSystemDefaultPrinter(Installation& installation) {
    SpoolerFunctions spooler;
    DWORD size = 0;
    if (spooler.GetDefaultPrinter(nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
    std::vector<wchar_t> name(size + 1, 0);
    DWORD capacity = size + 1;
    if (!spooler.GetDefaultPrinter(name.data(), &capacity)) return;
    name.back() = 0;
    installation.m_strDefaultPrinter = name.data();
    installation.WriteLog(LangText(kIdsGetDefaultPrinter) + L":" + installation.m_strDefaultPrinter);
}

void RestoreDefaultPrinter(Installation& installation) {
    WaitForPrinterPrograms(installation.m_strInstallDir);
    if (installation.m_strDefaultPrinter.IsEmpty()) return;
    SpoolerFunctions spooler;
    const bool restored = spooler.SetDefaultPrinter(installation.m_strDefaultPrinter) != FALSE;
    installation.WriteLog(LangText(kIdsSetDefaultPrinter) + L":" + installation.m_strDefaultPrinter +
                          LangText(restored ? kIdsSuccess : kIdsFail));
}
