#pragma once
// The one-operation interface through which the install worker reports to
// the dialog, the payload of progress reports and the report codes.
#include <windows.h>

enum InstallReportCode : int {
    kReportFinished = 0,
    kReportException = 60000,
    kReportOpenTargetFailed = 60002,
    kReportIndexOrLength = 60052,
    kReportDecompressFailed = 60103,
    kReportReadFailed = 60104,
    kReportCreateDirectoryFailed = 62001,
    kReportProgress = 62002,
};

// The marker in the second value of the totals report.
const int kTotalsMarker = -999;

// Payload of a progress report (code 62002), owned by the caller and valid
// only during the call.
struct _PROGRESSPARAM {
    int* pnFileLen;             // totals: the total; chunk: the file's length
    int* pnChunkLen;            // totals: -999; chunk: the chunk's length
    const wchar_t* pszFileName; // totals: null; chunk: the file's name
};

class IInstallSink {
public:
    // Called on the worker's thread. For code 62002 `payload` is a
    // _PROGRESSPARAM*, otherwise a zero-terminated UTF-16 text or null.
    virtual int OnInstallMsg(int code, void* payload) = 0;

protected:
    ~IInstallSink() {}
};
