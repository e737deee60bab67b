#pragma once
// The install worker: takes the install directory, extracts the package that
// is appended to the installer's own file chunk by chunk on a thread of its
// own, then runs the install sequence; everything it does reaches the dialog
// as reports through its IInstallSink.
#include "actions/ActionContext.h"
#include "base/VEFileEx.h"
#include "base/VEString.h"
#include "base/VEThreads.h"
#include "install/InstallDirLock.h"
#include "package/ExtractionHost.h"
#include "package/InstallSink.h"

class Installation;

// What runs after every file is written; the installer's own is
// RunInstallSequence. Returns the worker's result (0 when it ran to its end).
typedef int (*InstallSequenceFn)(Installation& installation);

class Installation : public VEThreads, public ActionContext, public ExtractionHost {
public:
    // With the installer's install sequence.
    Installation();
    // With another sequence (tests that exercise extraction alone).
    explicit Installation(InstallSequenceFn sequence);
    ~Installation();

    // `path` is in the system's ANSI code page. Returns 1 (and does nothing)
    // for null, otherwise 0: the directory gets a trailing "\", is created
    // when missing, and the install log in it is opened.
    int SetInstallDir(const char* path);

    // Takes the install directory's lock for this installation's lifetime;
    // false when another installation holds it.
    bool ClaimInstallDir(const VEStringW& dir) { return m_dirLock.Acquire(dir); }

    // The whole installation on the worker thread: 0 when the install
    // sequence ran to its end, 1 when extraction stopped on an error (or on
    // a stop request), 60000 when an exception ended it.
    int Install(_THREADPARAM* param);

    // Reads the package from `path` instead of the running executable
    // (null or empty: the running executable again).
    void SetPackagePath(const wchar_t* path);

    // ActionContext and ExtractionHost.
    const VEStringW& InstallDir() const override { return m_strInstallDir; }
    VEStringW PackagePath() const override;
    void WriteLog(const VEStringW& message) override;
    void WriteLogRaw(const char* text) override;
    void Report(int code, void* payload) override;
    const VEStringW& SavedDefaultPrinter() const override { return m_strDefaultPrinter; }
    void SaveDefaultPrinter(const VEStringW& name) override { m_strDefaultPrinter = name; }

    VEFileEx m_fileLog;
    VEStringW m_strInstallDir;
    VEStringW m_strDefaultPrinter;
    IInstallSink* m_pSink;

protected:
    unsigned Run(_THREADPARAM* param) override;

private:
    InstallSequenceFn m_pSequence;
    InstallDirLock m_dirLock;
    VEStringW m_strPackagePath;
};
