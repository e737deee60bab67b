#pragma once
// Reads a shell link file back through the shell's link object.
#include <string>

struct ShellLinkInfo {
    bool loaded = false;
    std::wstring target;
    std::wstring workingDirectory;
};

ShellLinkInfo ReadShellLink(const std::wstring& linkPath);
