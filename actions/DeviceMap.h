#pragma once
// NT device paths of the drives in use (\Device\HarddiskVolume1\ -> C:), to
// turn an image path in device form into its drive-letter form.
#include "base/VEMap.h"
#include "base/VEString.h"

typedef VEMap<VEStringW, const VEStringW&, VEStringW, const VEStringW&> DeviceMap;

// Enters every drive letter in use under its device path, which always ends
// in "\". When two letters share a device, the later letter wins.
void BuildDeviceMap(DeviceMap& map);

// The drive form of `devicePath` through the first entry (in map order)
// whose key begins it, case-sensitively: drive, "\", rest after the key.
// False, `drivePath` untouched, when no key matches.
bool DevicePathToDrivePath(const DeviceMap& map, const wchar_t* devicePath, VEStringW& drivePath);
