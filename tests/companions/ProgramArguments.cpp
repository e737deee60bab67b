/*
 * Cuts off a command line's program token, either quoted up to the closing quote or unquoted up to
 * the first blank, then trims spaces and tabs around the rest.
 */
#include "tests/companions/ProgramArguments.h"

#include <windows.h>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

const wchar_t* SkipProgramToken(const wchar_t* p) {
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        // With an unclosed quote the token runs to the end of the line, so there are no arguments.
        return *p ? p + 1 : p;
    }
    while (*p && !IsBlank(*p)) ++p;
    return p;
}

}  // namespace

std::wstring ProgramArguments(const wchar_t* commandLine) {
    if (!commandLine) return std::wstring();
    const wchar_t* p = SkipProgramToken(commandLine);
    while (IsBlank(*p)) ++p;
    std::wstring rest(p);
    while (!rest.empty() && IsBlank(rest.back())) rest.pop_back();
    return rest;
}

bool SameTextIgnoringCase(const std::wstring& a, const wchar_t* b) {
    return lstrcmpiW(a.c_str(), b) == 0;
}
