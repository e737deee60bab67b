#pragma once
#include <string>

// The part of a command line after the program's own token (quoted or not),
// without the blanks around it.
std::wstring ProgramArguments(const wchar_t* commandLine);

// Whether two texts are equal apart from the case of their letters.
bool SameTextIgnoringCase(const std::wstring& a, const wchar_t* b);
