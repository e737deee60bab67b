#include "ui/DiskInfoLine.h"

#include <stdio.h>

#include "base/LangStrings.h"

namespace {

const ULONGLONG kMebibyte = 1ull << 20;
const ULONGLONG kGibibyte = 1ull << 30;

}  // namespace

DiskSizeText ChooseDiskSizeText(ULONGLONG bytes) {
    const ULONGLONG mebibytes = bytes / kMebibyte;
    if (mebibytes < 1024) return {mebibytes, L"MB"};
    return {bytes / kGibibyte, L"GB"};
}

void FormatDiskInfoLine(unsigned short language, ULONGLONG total, ULONGLONG free,
                        wchar_t (&line)[kDiskInfoLineUnits]) {
    const DiskSizeText t = ChooseDiskSizeText(total);
    const DiskSizeText f = ChooseDiskSizeText(free);
    // msvcrt's own formatter: %s takes wide text, %I64u a 64-bit number.
    _snwprintf(line, kDiskInfoLineUnits, L"%s\xFF1A%I64u %s    %s\xFF1A%I64u %s",
               GetLangString(language, kIdsDiskCapacity), t.number, t.unit,
               GetLangString(language, kIdsFreeSpace), f.number, f.unit);
    line[kDiskInfoLineUnits - 1] = 0;
}

void QueryDiskSpace(const wchar_t* path, ULONGLONG* total, ULONGLONG* free) {
    wchar_t root[10] = {path ? path[0] : L'\0', L':', L'\\', 0};
    ULARGE_INTEGER available = {}, totalBytes = {}, freeBytes = {};
    if (!::GetDiskFreeSpaceExW(root, &available, &totalBytes, &freeBytes)) totalBytes.QuadPart = freeBytes.QuadPart = 0;
    *total = totalBytes.QuadPart;
    *free = freeBytes.QuadPart;
}
