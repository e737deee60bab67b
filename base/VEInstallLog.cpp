#include "base/VEInstallLog.h"

#include <stdio.h>
#include <string.h>

#include "base/FilePath.h"

namespace {

const wchar_t kInstallLogName[] = L"installlog.txt";
const unsigned kCreateFlags = VEFileEx::kWrite | VEFileEx::kCreateAlways;  // 0x302
const unsigned kAppendFlags = VEFileEx::kWrite;                            // opens existing only

VEStringA FormatTimestamp() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[64] = {};
    _snprintf(stamp, sizeof(stamp) - 1, "%04d-%02d-%02d %02d:%02d:%02d:%03d", now.wYear,
              now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    return VEStringA(stamp);
}

}  // namespace

void OpenInstallLog(VEFileEx& log, const VEStringW& directory) {
    // Opening twice must not leak the first handle.
    log.Close();
    const VEStringW path = JoinPath(directory, kInstallLogName);
    if (IsExistingFile(path)) {
        if (log.Open(path, kAppendFlags)) log.Seek(0, FILE_END);
    } else {
        log.Open(path, kCreateFlags);
    }
}

void WriteInstallLogLine(VEFileEx& log, const VEStringW& message) {
    // No lock: there is one writer at a time by construction. The dialog's
    // thread writes while it prepares the installation, and only the worker
    // writes once the dialog has started it. Each line is one write call.
    if (!log.IsOpen()) return;
    VEStringA line = FormatTimestamp();
    line += VEStringA(message.c_str());
    line += "\r\n";
    log.Write(line.c_str(), line.GetLength());
}

void WriteInstallLogRaw(VEFileEx& log, const char* text) {
    if (!log.IsOpen() || !text) return;
    log.Write(text, static_cast<int>(strlen(text)));
}
