#include "ui/InstallDirectory.h"

#include <wchar.h>

#include "actions/PlainName.h"
#include "base/OsVersion.h"
#include "base/ProductConfig.h"
#include "base/VEDebugPrint.h"
#include "format/PackageLayout.h"

namespace {

bool IsTrimmedAtTheEnd(wchar_t unit) {
    return unit == L'.' || IsIndexWhiteSpace(static_cast<char16_t>(unit));
}

}  // namespace

VEStringW InstallFolderName(const wchar_t* productCode) {
    VEStringW name(productCode);
    if (IsPlainName(name)) return name;
    DebugPrintW(L"product code %s is no folder name\r\n", name.c_str());
    wchar_t units[kConfigFieldChars] = {};
    int length = 0;
    for (int i = 0; i < name.GetLength() && length < kConfigFieldChars - 1; ++i) {
        const wchar_t unit = name.GetAt(i);
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        units[length++] = IsForbiddenNameUnit(static_cast<char16_t>(unit)) || surrogate ? L'_' : unit;
    }
    while (length > 0 && IsTrimmedAtTheEnd(units[length - 1])) --length;
    VEStringW plain = VEStringW::FromUnits(units, length);
    if (!IsPlainName(plain)) plain = L"_" + plain;
    return IsPlainName(plain) ? plain : VEStringW(L"_");
}

VEStringW DefaultInstallDirectory(wchar_t windowsDrive, bool versionKnown, DWORD major,
                                  const wchar_t* productCode) {
    VEStringW dir(windowsDrive);
    dir += L":\\";
    dir += (!versionKnown || major >= 6) ? L"Program Files (x86)\\" : L"Program Files\\";
    dir += InstallFolderName(productCode);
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
    const VEStringW name = InstallFolderName(productCode);
    const size_t total = folderLength + (needsSeparator ? 1 : 0) + name.GetLength();
    if (total + 1 > kBrowsedPathUnits) return false;
    wcscpy(out, folder);
    if (needsSeparator) wcscat(out, L"\\");
    wcscat(out, name);
    return true;
}

bool IsAcceptableInstalledPath(const wchar_t* path) {
    if (!path || !path[0]) return false;
    const wchar_t* separator = wcschr(path, L'\\');
    return separator && separator != path;
}

