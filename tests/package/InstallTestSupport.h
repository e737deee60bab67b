#pragma once
// Shared pieces of the extraction tests: private temporary folders, file
// helpers, a sink that records every report, and the install log read back.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "package/InstallSink.h"

// A new empty folder under the prefix's temporary folder, unique to this
// process and call. No trailing "\".
std::wstring NewTempFolder();
void RemoveTree(const std::wstring& path);

void WriteBytes(const std::wstring& path, const std::string& bytes);
// The whole file, read while others may hold it open; empty when missing.
std::string ReadBytes(const std::wstring& path);
bool IsFile(const std::wstring& path);
bool IsFolder(const std::wstring& path);
// Every file below `folder`, as paths relative to it, sorted.
std::vector<std::wstring> ListFiles(const std::wstring& folder);

std::string ToAnsi(const std::wstring& text);
// Whether the system's ANSI code page can represent `text`.
bool IsAnsiRepresentable(const std::wstring& text);
// A Unix path as Wine sees it through its Z: drive.
std::wstring UnixToWinePath(const std::string& unixPath);

struct RecordedReport {
    int code;
    int fileLength;   // 62002 only
    int chunkLength;  // 62002 only
    std::wstring text;
};

// Records reports in arrival order; thread-safe. `onReport` (optional)
// runs for each report after it is recorded.
class RecordingSink : public IInstallSink {
public:
    RecordingSink();
    ~RecordingSink();
    int OnInstallMsg(int code, void* payload) override;
    std::vector<RecordedReport> Reports();
    // Reports other than progress reports.
    std::vector<RecordedReport> Failures();

    std::function<void(const RecordedReport&)> onReport;

private:
    CRITICAL_SECTION m_lock;
    std::vector<RecordedReport> m_reports;
};

struct LogLine {
    bool stamped;       // began with the "%04d-%02d-%02d %02d:%02d:%02d:%03d" timestamp
    std::wstring text;  // the message (timestamp removed), from the ANSI code page
};

// The lines of an install log, split at CR LF (no empty last line).
std::vector<LogLine> ReadLogLines(const std::wstring& path);
