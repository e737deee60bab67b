#pragma once
// Finding an earlier installation through the application path of
// "vemeet.exe" (its "Path" value).

const int kInstalledPathUnits = 260;

// The earlier installation's directory as stored (normally with its final
// "\"). False, `out` untouched, when the key or value is missing, cannot be
// read, or holds more than 260 bytes (a directory of 130 characters or more).
bool GetInstalledPath(wchar_t (&out)[kInstalledPathUnits]);
