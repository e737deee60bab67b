#include "package/EntryPath.h"

#include <wchar.h>
#include <windows.h>

const wchar_t kPrinterSettingsName[] = L"zq3100Printer.ini";
const wchar_t kUserDatabaseName[] = L"vemeet.db";

namespace {

const int kWindowsDirectoryUnits = 260;

const wchar_t* const kDeviceNames[] = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6",
    L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7",
    L"LPT8", L"LPT9", L"CONIN$", L"CONOUT$",
};

bool IsOnlyDotsAndSpaces(const wchar_t* name, int length) {
    for (int i = 0; i < length; ++i)
        if (name[i] != L'.' && name[i] != L' ') return false;
    return true;
}

// The system maps these names to devices in any directory, also with an
// extension ("nul.txt") or trailing blanks.
bool IsDeviceName(const wchar_t* name, int length) {
    int base = 0;
    while (base < length && name[base] != L'.') ++base;
    while (base > 0 && name[base - 1] == L' ') --base;
    for (const wchar_t* device : kDeviceNames) {
        const int deviceLength = static_cast<int>(wcslen(device));
        if (deviceLength == base && _wcsnicmp(name, device, base) == 0) return true;
    }
    return false;
}

bool IsSafeComponent(const wchar_t* name, int length) {
    if (length == 0) return false;
    for (int i = 0; i < length; ++i)
        if (name[i] == L'/' || name[i] == L':' || name[i] == L'\\') return false;
    return !IsOnlyDotsAndSpaces(name, length) && !IsDeviceName(name, length);
}

bool IsSafeRelativePath(const VEStringW& relativePath) {
    const wchar_t* text = relativePath;
    const int length = relativePath.GetLength();
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && text[end] != L'\\') ++end;
        if (!IsSafeComponent(text + start, end - start)) return false;
        start = end + 1;
    }
    return true;
}

VEStringW WindowsDirectoryFile(const wchar_t* name) {
    wchar_t directory[kWindowsDirectoryUnits] = {};
    GetWindowsDirectoryW(directory, kWindowsDirectoryUnits);
    VEStringW path(directory);
    if (path.IsEmpty() || path.GetAt(path.GetLength() - 1) != L'\\') path += L'\\';
    path += name;
    return path;
}

}  // namespace

bool IsContainedEntryPath(const VEStringW& relativePath, const VEStringW& fileName) {
    return IsSafeRelativePath(relativePath) && IsSafeComponent(fileName, fileName.GetLength());
}

VEStringW EntryTargetPath(const VEStringW& installDir, const VEStringW& relativePath,
                          const VEStringW& fileName) {
    if (fileName == kPrinterSettingsName) return WindowsDirectoryFile(kPrinterSettingsName);
    return installDir + relativePath + fileName;
}

VEStringW DirectoryPart(const VEStringW& path) {
    return path.Left(path.ReverseFind(L'\\') + 1);
}
