#pragma once
// Timestamped printf-style lines for the debugger output. The formats follow
// msvcrt's rules (in wide formats %s is a wide string; %I64u works). No line
// end is added: callers end their formats with "\r\n" where they want one.
// Only stack buffers are used, so any thread may call these.
#include <windows.h>
#include <stdarg.h>

// The formatted message keeps at most kDebugMessageSize - 1 units; the line
// (timestamp, space, message, terminator) always fits kDebugLineSize units.
const int kDebugMessageSize = 4096;
const int kDebugLineSize = 4128;

void DebugPrintA(const char* format, ...);
void DebugPrintW(const wchar_t* format, ...);

// Builds the line DebugPrintA/W send: "%04d-%02d-%02d %02d:%02d:%02d:%03d %s"
// with `time` and the message formatted from `format` and `args`. The line is
// always terminated and never longer than the buffer, whatever the arguments.
void FormatDebugLineA(char (&line)[kDebugLineSize], const SYSTEMTIME& time,
                      const char* format, va_list args);
void FormatDebugLineW(wchar_t (&line)[kDebugLineSize], const SYSTEMTIME& time,
                      const wchar_t* format, va_list args);
