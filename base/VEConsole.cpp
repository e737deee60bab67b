#include "base/VEConsole.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

void WriteStdout(const char* bytes, int count) {
    if (count <= 0) return;
    // The callers' formats carry their own line ends: no CR LF translation.
    static const int binary = _setmode(_fileno(stdout), _O_BINARY);
    (void)binary;
    fwrite(bytes, 1, count, stdout);
    fflush(stdout);
}

}  // namespace

void StdoutPrintA(const char* format, ...) {
    char buffer[4096] = {};
    va_list args;
    va_start(args, format);
    _vsnprintf(buffer, sizeof(buffer) - 1, format, args);
    va_end(args);
    WriteStdout(buffer, static_cast<int>(strlen(buffer)));
}

void StdoutPrintW(const wchar_t* format, ...) {
    wchar_t buffer[4096] = {};
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, 4095, format, args);
    va_end(args);
    char utf8[4096 * 3 + 1] = {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer, -1, utf8, sizeof(utf8), nullptr, nullptr);
    WriteStdout(utf8, bytes - 1);
}
