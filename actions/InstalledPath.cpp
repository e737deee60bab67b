#include "actions/InstalledPath.h"

#include <windows.h>
#include <wchar.h>

#include "actions/RegistryEntries.h"

namespace {

// The most the value may hold: 129 characters and the terminating zero.
const DWORD kValueBytes = 260;

}  // namespace

bool GetInstalledPath(wchar_t (&out)[kInstalledPathUnits]) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppPathKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    // One zero unit more than the value may fill, so a stored text without
    // its terminator still ends inside the buffer.
    wchar_t value[kValueBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kValueBytes;
    const LONG status = RegQueryValueExW(key, kAppPathValue, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || size > kValueBytes) return false;
    wmemcpy(out, value, wcslen(value) + 1);
    return true;
}
