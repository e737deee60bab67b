#include <gtest/gtest.h>

#include "ui/DiskInfoLine.h"

namespace {

const ULONGLONG MiB = 1ull << 20;
const ULONGLONG GiB = 1ull << 30;

TEST(DiskLine, SizesBelow1024MebibytesShowInMBAboveInGB) {
    const struct {
        ULONGLONG bytes;
        ULONGLONG number;
        const wchar_t* unit;
    } cases[] = {
        {0, 0, L"MB"},
        {MiB - 1, 0, L"MB"},
        {1023 * MiB, 1023, L"MB"},
        {1024 * MiB - 1, 1023, L"MB"},
        {1024 * MiB, 1, L"GB"},
        {GiB + 9 * GiB / 10, 1, L"GB"},  // 1.9 GiB
        {2 * GiB - 1, 1, L"GB"},
        {2048 * GiB + 5, 2048, L"GB"},
    };
    for (const auto& c : cases) {
        const DiskSizeText text = ChooseDiskSizeText(c.bytes);
        EXPECT_EQ(c.number, text.number) << c.bytes;
        EXPECT_STREQ(c.unit, text.unit) << c.bytes;
    }
}

TEST(DiskLine, FormatsBothValuesWithFullWidthColonsInEveryLanguage) {
    const struct {
        unsigned short language;
        ULONGLONG total;
        ULONGLONG free;
        const wchar_t* line;
    } cases[] = {
        {2, 1023 * MiB, 1024 * MiB, L"Current disk total capacity\xFF1A" L"1023 MB    Available space\xFF1A" L"1 GB"},
        {2, 465 * GiB + 3, GiB + 9 * GiB / 10, L"Current disk total capacity\xFF1A" L"465 GB    Available space\xFF1A" L"1 GB"},
        {0, 1023 * MiB, 1024 * MiB, L"当前磁盘总容量\xFF1A" L"1023 MB    可用空间\xFF1A" L"1 GB"},
        {1, 0, 0, L"當前磁碟總容量\xFF1A" L"0 MB    可用空間\xFF1A" L"0 MB"},
    };
    for (const auto& c : cases) {
        wchar_t line[kDiskInfoLineUnits];
        FormatDiskInfoLine(c.language, c.total, c.free, line);
        EXPECT_STREQ(c.line, line);
    }
}

TEST(DiskLine, NumbersBeyond32BitsKeepTheirValue) {
    wchar_t line[kDiskInfoLineUnits];
    // 5 * 2^40 bytes: 5120 GB, a count that only fits 64 bits in bytes
    FormatDiskInfoLine(2, 5120 * GiB, 4096 * GiB, line);
    EXPECT_STREQ(L"Current disk total capacity\xFF1A" L"5120 GB    Available space\xFF1A" L"4096 GB", line);
}

TEST(DiskLine, APathWithoutDriveLetterGivesZero) {
    ULONGLONG total = 1, free = 1;
    QueryDiskSpace(L"\\\\no\\share", &total, &free);
    EXPECT_EQ(0u, total);
    EXPECT_EQ(0u, free);
}

TEST(DiskLine, TheSystemDriveHasCapacity) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    ULONGLONG total = 0, free = 0;
    QueryDiskSpace(windows, &total, &free);
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
}

}  // namespace
