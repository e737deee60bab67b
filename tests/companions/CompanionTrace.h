#pragma once
// The trace that the stand-in companion programs and libraries leave for the
// tests, and the settings by which a test steers them. Everything lives in the
// registry under HKEY_LOCAL_MACHINE\Software\VETest (opened without a view
// flag: the 32-bit view, the only one of the test prefix):
//
//   Software\VETest\Runs         one entry per program start, in start order
//     "Count"       REG_DWORD  number of entries
//     "1" .. "N"    REG_SZ     "<full image path>|<arguments>": the path from
//                              GetModuleFileNameW, "|", then the command line
//                              after the program's own token with surrounding
//                              blanks removed ("" when there are none). A path
//                              never holds "|", so the first one separates.
//                              Every stand-in program writes its entry first
//                              thing, the service program also when the
//                              service manager starts it (arguments "").
//
//   Software\VETest\Service      the "meetctrl" service itself
//     "Starts"      REG_DWORD  times the service reached SERVICE_RUNNING
//     "Stops"       REG_DWORD  times it reached SERVICE_STOPPED on request
//     "ImagePath"   REG_SZ     image path of the last service process started
//     Both counts are written before the state is reported to the manager, so
//     a test that sees the state also sees the count.
//
//   Software\VETest\Registered   one value per component whose
//                                DllRegisterServer ran
//     "<file name>" REG_SZ     e.g. "scrcap.dll" = its full path
//
//   Software\VETest\Printer      what the printer program did to the default
//     "SetDefault"       REG_SZ    printer name it tried to make the default
//     "SetDefaultResult" REG_DWORD 1 when SetDefaultPrinterW succeeded, else 0
//
//   Software\VETest\Settings     written by tests, read by the stand-ins
//     "PrnHelperWorkMs"         REG_DWORD how long PrnHelper.exe works (300)
//     "PrnHelperDefaultPrinter" REG_SZ    printer that "PrnHelper.exe install"
//                                         makes the default (none when absent)
//     "ServiceStartDelayMs"     REG_DWORD time in SERVICE_START_PENDING (0)
//     "ServiceStopDelayMs"      REG_DWORD time in SERVICE_STOP_PENDING (0)
//
// Entries are appended under a machine-wide mutex, so programs that run at the
// same time do not lose each other's entries.

#include <windows.h>

#include <string>
#include <vector>

struct CompanionRun {
    std::wstring imagePath;
    std::wstring arguments;
};

class CompanionTrace {
public:
    static const wchar_t* const kRootKey;        // Software\VETest
    static const wchar_t* const kRunsKey;        // Software\VETest\Runs
    static const wchar_t* const kServiceKey;     // Software\VETest\Service
    static const wchar_t* const kRegisteredKey;  // Software\VETest\Registered
    static const wchar_t* const kPrinterKey;     // Software\VETest\Printer
    static const wchar_t* const kSettingsKey;    // Software\VETest\Settings

    // Writing, used by the stand-ins.
    static void RecordRun(const std::wstring& imagePath, const std::wstring& arguments);
    static void RecordThisRun();
    static void CountServiceEvent(const wchar_t* valueName);
    static void WriteText(const wchar_t* key, const wchar_t* name, const std::wstring& text);
    static void WriteNumber(const wchar_t* key, const wchar_t* name, DWORD value);

    // Reading, used by the stand-ins (settings) and by the tests.
    static std::vector<CompanionRun> ReadRuns();
    static std::wstring ReadText(const wchar_t* key, const wchar_t* name);
    static DWORD ReadNumber(const wchar_t* key, const wchar_t* name, DWORD fallback);
    static bool HasValue(const wchar_t* key, const wchar_t* name);

    // Removes Software\VETest with everything below it.
    static void Clear();

    static std::wstring OwnImagePath();
    static std::wstring FileNameOf(const std::wstring& path);
};
