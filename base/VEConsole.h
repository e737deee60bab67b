#pragma once
// Diagnostic prints to the process's standard output. The formats follow
// msvcrt's rules (in wide formats %s is a wide string; %I64u works). Text is
// written as UTF-8. A windowed process normally has no standard output.

void StdoutPrintA(const char* format, ...);
void StdoutPrintW(const wchar_t* format, ...);
