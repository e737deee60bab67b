#pragma once
// The libraries named in a PE file's import directory: those the loader
// binds before any code of the program runs.
#include <string>
#include <vector>

// The names as written in the file, in table order. Empty when the file
// cannot be read, is not a PE image or has no import directory.
std::vector<std::string> StaticImportsOf(const std::wstring& path);
