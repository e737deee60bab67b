#pragma once
// The installers that prepare-installers.sh made on the host before the
// release tests (setup.exe, signed.exe, tampered.exe, the tree they were
// packed from) and what the host tools said of them, plus one whole
// installation through the real installer's dialog.
#include <windows.h>

#include <map>
#include <string>

// Whether the preparation ran (it needs the host tree's vepack).
bool InstallersWerePrepared();
// A prepared file or folder by name ("signed.exe", "tree"), as a Windows path.
std::wstring PreparedPath(const std::wstring& name);
// The exit status of each host check by name ("osslsigncode-verify-signed");
// a check that did not run is missing.
std::map<std::string, int> RecordedStatuses();
// A host check's output (its .log file), for failure messages.
std::string RecordedOutput(const std::string& name);

// The product code of the prepared installers' configuration text: the
// default install directory ends with it.
extern const wchar_t kPreparedProductCode[];

// A program of this prefix that crashes ends at once, its backtrace written
// out, instead of waiting in Wine's crash dialog (whose debugger would also
// keep the test run's output open).
void EndCrashesWithoutDialog();

// Removes the application path an earlier installation in this prefix left,
// so that the dialog proposes the default directory again.
void ForgetEarlierInstallation();

struct DialogInstallation {
    bool dialogShown = false;
    std::wstring proposedDirectory;  // the path field before it is changed
    std::wstring outcome;            // the install button's caption at the end
    bool ended = false;              // the installer ended after the last click
};

// Starts `installer` with the current environment, waits for its ready
// state, sets `dir` as the install directory, starts the installation and
// waits for its end; in the finished state a click on the install button
// ends the installer.
DialogInstallation InstallThroughDialog(const std::wstring& installer, const std::wstring& dir);

// The interface texts of the system's language, as the dialog shows them.
std::wstring FinishedCaption();
