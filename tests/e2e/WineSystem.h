#pragma once
// What an installation leaves on the (Wine) system, read back independently
// of the installer's own code, and removed again between the tests.
#include <windows.h>

#include <string>
#include <vector>

struct ServiceFacts {
    bool installed = false;
    DWORD state = 0;          // SERVICE_RUNNING, ... (0 when not installed)
    std::wstring binaryPath;  // the service's command line as registered
};

ServiceFacts QueryCompanionService();

// Stops and deletes the service "meetctrl" when it exists.
void RemoveCompanionService();

// All-users folders and system directories, each ending in "\".
std::wstring CommonProgramsFolder();
std::wstring CommonDesktopFolder();
std::wstring WindowsFolder();
std::wstring System32Folder();
std::wstring SysWow64Folder();

// Every file name directly in `folder` (no subfolders), sorted.
std::vector<std::wstring> FileNamesIn(const std::wstring& folder);

// Removes a registry key with everything below it.
void DeleteRegistryTree(HKEY root, const std::wstring& subKey);

// Everything an installation into `dir` under any of `productNames` can
// leave: the service, the uninstall entries, the application path, the URL
// protocol, the desktop shortcuts and Programs folders, the system-directory
// libraries, the printer settings file, the install directory and the
// stand-ins' trace.
void RemoveInstallationTraces(const std::wstring& dir, const std::vector<std::wstring>& productNames,
                              const std::vector<std::wstring>& desktopLinks);
