#pragma once
// The install worker: takes the install directory, extracts the package that
// is appended to the installer's own file chunk by chunk on a thread of its
// own, then runs the install sequence; everything it does reaches the dialog
// as reports through its IInstallSink.
#include "base/VEFileEx.h"
#include "base/VEString.h"
#include "base/VEThreads.h"
#include "package/InstallSink.h"

class Installation : public VEThreads {
public:
    Installation();
    ~Installation();

    // `path` is in the system's ANSI code page. Returns 1 (and does nothing)
    // for null, otherwise 0: the directory gets a trailing "\", is created
    // when missing, and the install log in it is opened.
    int SetInstallDir(const char* path);

    // Appends one timestamped line to the install log (silent when closed).
    void WriteLog(const VEStringW& message);

    // The whole installation on the worker thread: 0 when the install
    // sequence ran to its end, 1 when extraction stopped on an error (or on
    // a stop request), 60000 when an exception ended it.
    int Install(_THREADPARAM* param);

    // Reads the package from `path` instead of the running executable
    // (null or empty: the running executable again).
    void SetPackagePath(const wchar_t* path);
    // The installer file whose package is extracted.
    VEStringW GetPackagePath() const;

    // Hands one report to m_pSink (nothing when no sink is set).
    void Report(int code, void* payload);

    VEFileEx m_fileLog;
    VEStringW m_strInstallDir;
    VEStringW m_strDefaultPrinter;
    IInstallSink* m_pSink;

protected:
    unsigned Run(_THREADPARAM* param) override;

private:
    VEStringW m_strPackagePath;
};

// Creates a directory with all missing parents; a trailing "\" is allowed.
// 1 when the directory exists afterwards, 0 when creating it failed. A path
// of 260 units or more that does not exist yet is refused with 0: its
// prefixes would not fit the 260-unit buffer they are built in.
int CreateDirectoryPath(const wchar_t* path);
