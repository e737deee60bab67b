#pragma once
// Where the built stand-in companions are, for the tests that run them or
// pack them. Paths are in Windows form.
#include <string>

// The companions folder, ending in "\".
std::wstring CompanionDir();

// The companions folder followed by fileName.
std::wstring CompanionPath(const wchar_t* fileName);
