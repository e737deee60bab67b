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

VEStringA TimestampedLine(const VEStringW& message) {
    VEStringA line = FormatTimestamp();
    line += VEStringA(message.c_str());
    line += "\r\n";
    return line;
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
    const VEStringA line = TimestampedLine(message);
    // At the end as it is now: another installer refused this directory may
    // have appended its line since the last write.
    log.Seek(0, FILE_END);
    log.Write(line.c_str(), line.GetLength());
}

void WriteInstallLogRaw(VEFileEx& log, const char* text) {
    if (!log.IsOpen() || !text) return;
    log.Seek(0, FILE_END);
    log.Write(text, static_cast<int>(strlen(text)));
}

void AppendToExistingInstallLog(const VEStringW& directory, const VEStringW& message) {
    const VEStringW path = JoinPath(directory, kInstallLogName);
    if (!IsExistingFile(path)) return;
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const VEStringA line = TimestampedLine(message);
    DWORD written = 0;
    WriteFile(file, line.c_str(), static_cast<DWORD>(line.GetLength()), &written, nullptr);
    CloseHandle(file);
}
