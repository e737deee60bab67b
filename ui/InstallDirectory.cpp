#include "ui/InstallDirectory.h"

#include <wchar.h>

#include "base/OsVersion.h"

VEStringW DefaultInstallDirectory(wchar_t windowsDrive, bool versionKnown, DWORD major,
                                  const wchar_t* productCode) {
    VEStringW dir(windowsDrive);
    dir += L":\\";
    dir += (!versionKnown || major >= 6) ? L"Program Files (x86)\\" : L"Program Files\\";
    dir += productCode;
    dir += L'\\';
    return dir;
}

VEStringW DefaultInstallDirectoryForThisSystem(const wchar_t* productCode) {
    wchar_t windows[260] = {};
    ::GetWindowsDirectoryW(windows, 260);
    DWORD major = 0;
    const bool known = QueryNtVersion(&major, nullptr, nullptr);
    return DefaultInstallDirectory(windows[0], known, major, productCode);
}

bool ComposeBrowsedPath(const wchar_t* folder, const wchar_t* productCode, wchar_t (&out)[kBrowsedPathUnits]) {
    const size_t folderLength = wcslen(folder);
    const bool needsSeparator = folderLength == 0 || folder[folderLength - 1] != L'\\';
    const size_t total = folderLength + (needsSeparator ? 1 : 0) + wcslen(productCode);
    if (total + 1 > kBrowsedPathUnits) return false;
    wcscpy(out, folder);
    if (needsSeparator) wcscat(out, L"\\");
    wcscat(out, productCode);
    return true;
}

bool IsAcceptableInstalledPath(const wchar_t* path) {
    if (!path || !path[0]) return false;
    const wchar_t* separator = wcschr(path, L'\\');
    return separator && separator != path;
}

