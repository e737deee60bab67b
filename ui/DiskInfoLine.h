#pragma once
// The line under the path edit: the capacity and free space of the drive a
// path lies on, e.g. "Current disk total capacity：465 GB    Available
// space：120 GB" (full-width colons in every language).
#include <windows.h>

const int kDiskInfoLineUnits = 128;

struct DiskSizeText {
    ULONGLONG number;
    const wchar_t* unit;  // "MB" or "GB"
};

// Whole mebibytes below 1024 of them, otherwise whole gibibytes (truncated).
DiskSizeText ChooseDiskSizeText(ULONGLONG bytes);

// The line for `total` and `free` bytes in `language`, cut to fit the buffer.
void FormatDiskInfoLine(unsigned short language, ULONGLONG total, ULONGLONG free,
                        wchar_t (&line)[kDiskInfoLineUnits]);

// Total and free bytes (for all users) of the drive named by the first
// character of `path`; both stay 0 when the drive cannot be asked.
void QueryDiskSpace(const wchar_t* path, ULONGLONG* total, ULONGLONG* free);
