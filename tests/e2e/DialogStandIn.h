#pragma once
// Plays the setup dialog's part in one installation, without the window:
// the product configuration read from the installer file the way the stub
// reads its own, the interface language from the system, an existing
// installation noted in the chosen directory, the start on this thread
// (BeginInstallation) and the wait for the worker. The reports arrive through
// an IInstallSink; what the installation prints is captured.
#include <string>
#include <vector>

#include "tests/package/InstallTestSupport.h"

struct InstallOutcome {
    bool started = false;  // BeginInstallation started the worker
    bool ended = false;    // the worker ended within the time allowed
    std::vector<RecordedReport> reports;
    std::string standardOutput;  // the bytes written to standard output
};

// ProductConfig from the configuration text at the end of `installer`, and
// the interface language chosen from the system's default language.
void LoadConfigurationOf(const std::wstring& installer);

// What the dialog notes when the installation starts: whether `dir` already
// holds "vemeet.exe" and, if so, the product name from its "prod.ini" in the
// chosen language.
void NoteExistingInstallation(const std::wstring& dir);

// The whole installation of `installer` into `dir` (ending in "\").
InstallOutcome RunInstallation(const std::wstring& installer, const std::wstring& dir);
