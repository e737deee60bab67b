#include "base/VEDebugPrint.h"

#include <stdio.h>
#include <wchar.h>

// msvcrt's _vsnprintf/_snprintf leave the buffer unterminated when the text
// is cut, so every buffer gets its last unit set to zero explicitly.

void FormatDebugLineA(char (&line)[kDebugLineSize], const SYSTEMTIME& time,
                      const char* format, va_list args) {
    char message[kDebugMessageSize] = {};
    if (format) _vsnprintf(message, kDebugMessageSize - 1, format, args);
    message[kDebugMessageSize - 1] = 0;

    _snprintf(line, kDebugLineSize - 1, "%04d-%02d-%02d %02d:%02d:%02d:%03d %s", time.wYear,
              time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
              time.wMilliseconds, message);
    line[kDebugLineSize - 1] = 0;
}

void FormatDebugLineW(wchar_t (&line)[kDebugLineSize], const SYSTEMTIME& time,
                      const wchar_t* format, va_list args) {
    wchar_t message[kDebugMessageSize] = {};
    if (format) _vsnwprintf(message, kDebugMessageSize - 1, format, args);
    message[kDebugMessageSize - 1] = 0;

    _snwprintf(line, kDebugLineSize - 1, L"%04d-%02d-%02d %02d:%02d:%02d:%03d %s", time.wYear,
               time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
               time.wMilliseconds, message);
    line[kDebugLineSize - 1] = 0;
}

void DebugPrintA(const char* format, ...) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char line[kDebugLineSize];
    va_list args;
    va_start(args, format);
    FormatDebugLineA(line, now, format, args);
    va_end(args);
    OutputDebugStringA(line);
}

void DebugPrintW(const wchar_t* format, ...) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t line[kDebugLineSize];
    va_list args;
    va_start(args, format);
    FormatDebugLineW(line, now, format, args);
    va_end(args);
    OutputDebugStringW(line);
}
