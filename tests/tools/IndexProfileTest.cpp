// The index is read back with the installer's INI rules.
#include <gtest/gtest.h>

#include "tools/CodePage.h"
#include "tools/IndexProfile.h"
#include "tools/Utf16.h"

namespace {

vepack::IndexProfile LoadUtf16(const std::string& text) {
    return vepack::IndexProfile::Load("\xFF\xFE" + vepack::Utf16ToLittleEndianBytes(*vepack::Utf8ToUtf16(text)),
                                      vepack::CodePage(936));
}

}  // namespace

TEST(IndexProfile, ReadsLikeTheInstaller) {
    const vepack::IndexProfile profile = LoadUtf16(
        "[FileCount]\r\n Count = 3 \r\n"
        "[fileinfo1]\r\nINDEX=1\r\nfilepos=12abc\r\nfilesourcelen=99999999999\r\n;fileziplen=7\r\n"
        "relativepath=dir\\\r\nfilename=a=b.txt\r\nfilename=c.txt\r\n"
        "[FileInfo1]\r\nindex=9\r\n"
        "[FileInfo2]\nindex=2\r\n");
    EXPECT_EQ(profile.FileCount(), 3);
    const vepack::IndexEntry one = profile.Entry(1);
    EXPECT_EQ(one.index, 1);               // names without regard to case; repeated section ignored
    EXPECT_EQ(one.filepos, 12);            // digits up to the first other character
    EXPECT_EQ(one.filesourcelen, 2147483647);  // saturates
    EXPECT_EQ(one.fileziplen, 0);          // a comment, so missing
    EXPECT_EQ(one.relativepath, "dir\\");
    EXPECT_EQ(one.filename, "c.txt");      // the last of repeated keys
    // A lone LF does not end a line: "[FileInfo2]\nindex=2" is one header.
    EXPECT_EQ(profile.Entry(2).index, 0);
}

TEST(IndexProfile, NumbersAsWcstol) {
    const struct {
        const char16_t* text;
        std::int32_t value;
    } cases[] = {{u"12abc", 12}, {u"-5", -5}, {u"+7", 7}, {u"abc", 0}, {u"", 0}, {u"-99999999999", INT32_MIN}};
    for (const auto& testCase : cases) EXPECT_EQ(vepack::ParseInstallerInt(testCase.text), testCase.value);
}

TEST(IndexProfile, UnmarkedTextUsesTheAnsiCodePage) {
    const vepack::IndexProfile profile =
        vepack::IndexProfile::Load("[FileInfo1]\r\nfilename=\xD6\xD0.txt\r\n", vepack::CodePage(936));
    EXPECT_EQ(profile.Entry(1).filename, "中.txt");
}
