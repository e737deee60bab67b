#include "actions/DeviceMap.h"

#include <windows.h>
#include <wchar.h>

#include "base/FilePath.h"

namespace {

// Room the system gets for one device path.
const DWORD kDeviceNameUnits = 261;

}  // namespace

void BuildDeviceMap(DeviceMap& map) {
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 32; ++i) {
        if (!(drives & (1u << i))) continue;
        const wchar_t drive[3] = {static_cast<wchar_t>(L'A' + i), L':', 0};
        wchar_t device[kDeviceNameUnits + 1] = {};
        if (!QueryDosDeviceW(drive, device, kDeviceNameUnits) || !device[0]) continue;
        map.SetAt(WithTrailingBackslash(device), VEStringW(drive));
    }
}

bool DevicePathToDrivePath(const DeviceMap& map, const wchar_t* devicePath, VEStringW& drivePath) {
    VEPOSITION position = map.GetStartPosition();
    while (position) {
        VEStringW key;
        VEStringW drive;
        map.GetNextAssoc(position, key, drive);
        if (wcsncmp(devicePath, key, key.GetLength()) != 0) continue;
        drivePath = drive + L"\\" + (devicePath + key.GetLength());
        return true;
    }
    return false;
}
