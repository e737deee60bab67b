#pragma once
// One installation into a private folder, run on the test's thread: the
// extraction with a stand-in for the install sequence, so that extraction
// tests never touch the registry, services or shortcuts.
#include <windows.h>

#include <string>
#include <vector>

#include "install/Installation.h"
#include "tests/package/InstallTestSupport.h"

// The stand-in sequence: counts its runs and sends the completion report as
// the real sequence does at its end.
int CountingInstallSequence(Installation& installation);
// Runs of CountingInstallSequence since the process started.
int InstallSequenceRuns();

// One installation into a private folder: root\inst\ from root\setup.exe.
class InstallHarness {
public:
    InstallHarness();
    ~InstallHarness();

    void WritePackage(const std::string& bytes);
    // Runs Install on this thread with a fresh, unsignalled stop event
    // (or `stopEvent`); returns its result.
    int Run(HANDLE stopEvent = nullptr);
    std::vector<LogLine> Log() const;
    // Log lines after "Start Uncompress" of the last run.
    std::vector<LogLine> RunLog() const;

    std::wstring root;        // no trailing "\"
    std::wstring installDir;  // with trailing "\"
    std::wstring packagePath;
    RecordingSink sink;
    Installation installation;
};
