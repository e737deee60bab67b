#pragma once
// The install log "installlog.txt": lines in the system's ANSI code page, each
// the local time "%04d-%02d-%02d %02d:%02d:%02d:%03d" directly followed by the
// message and CR LF. A log whose file could not be opened stays silent.
#include "base/VEFileEx.h"
#include "base/VEString.h"

// Opens "installlog.txt" in `directory` (a backslash is added when missing).
// An existing file is appended to; otherwise the file is created (a directory
// of that name makes the open fail). A failed open leaves `log` closed.
void OpenInstallLog(VEFileEx& log, const VEStringW& directory);

// Appends one timestamped line. Does nothing while `log` is not open; a failed
// write is ignored.
void WriteInstallLogLine(VEFileEx& log, const VEStringW& message);

// Appends `text` as it is, without timestamp or line end.
void WriteInstallLogRaw(VEFileEx& log, const char* text);

// Appends one timestamped line to the "installlog.txt" of `directory` when
// that file exists, without keeping it open: for a line while another
// installer may be writing the same log. Each write lands at the file's end
// as it is then, so neither installer's lines are overwritten.
void AppendToExistingInstallLog(const VEStringW& directory, const VEStringW& message);
