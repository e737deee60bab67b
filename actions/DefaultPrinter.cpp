#include "actions/DefaultPrinter.h"

#include <windows.h>

#include <vector>

#include "actions/ActionContext.h"
#include "actions/ProcessControl.h"
#include "actions/SpoolerFunctions.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"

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

void GetSystemDefaultPrinter(ActionContext& context) {
    SpoolerFunctions spooler;
    DWORD size = 0;
    if (spooler.GetDefaultPrinter(nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
    std::vector<wchar_t> name(size + 1, 0);
    DWORD capacity = size + 1;
    if (!spooler.GetDefaultPrinter(name.data(), &capacity)) return;
    name.back() = 0;
    context.SaveDefaultPrinter(VEStringW(name.data()));
    context.WriteLog(LangText(kIdsGetDefaultPrinter) + L":" + context.SavedDefaultPrinter());
}

void RestoreDefaultPrinter(ActionContext& context) {
    WaitForPrinterPrograms(context.InstallDir());
    const VEStringW& printer = context.SavedDefaultPrinter();
    if (printer.IsEmpty()) return;
    SpoolerFunctions spooler;
    const bool restored = spooler.SetDefaultPrinter(printer) != FALSE;
    context.WriteLog(LangText(kIdsSetDefaultPrinter) + L":" + printer + LangText(restored ? kIdsSuccess : kIdsFail));
}
