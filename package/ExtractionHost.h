#pragma once
// What an extraction run needs of the installation it works for: where the
// package is, where its files go, the install log and the report sink.
#include "base/VEString.h"

class ExtractionHost {
public:
    // The install directory, always ending with "\".
    virtual const VEStringW& InstallDir() const = 0;
    // The installer file whose package is extracted.
    virtual VEStringW PackagePath() const = 0;
    // Appends one timestamped line to the install log.
    virtual void WriteLog(const VEStringW& message) = 0;
    // Appends `text` to the install log as it is, without timestamp.
    virtual void WriteLogRaw(const char* text) = 0;
    // Hands one report to the sink (IInstallSink::OnInstallMsg).
    virtual void Report(int code, void* payload) = 0;

protected:
    ~ExtractionHost() {}
};
