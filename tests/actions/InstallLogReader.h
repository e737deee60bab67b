#pragma once
// The install log as the tests look at it: its messages without the
// timestamps, and the ANSI form of an expected message.
#include <string>
#include <vector>

#include "base/VEString.h"

// Messages of "installlog.txt" in `dir` (ending in "\"), one per line, in
// the system's ANSI code page, with the 23-character timestamp taken off.
std::vector<std::string> InstallLogMessages(const std::wstring& dir);

// A wide text in the system's ANSI code page, as the log holds it.
std::string AnsiText(const VEStringW& text);
