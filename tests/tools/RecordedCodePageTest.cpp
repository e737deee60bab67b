// The configuration's code page is recorded in the index: list, verify and
// extract decode with it unless --codepage says otherwise.
#include <gtest/gtest.h>

#include "VepackTestSupport.h"
#include "tools/ByteSource.h"
#include "tools/PackageReader.h"

using namespace vepacktest;

TEST(RecordedCodePage, ListDecodesWithTheRecordedCodePage) {
    const struct {
        int codePage;
        std::string name;
    } cases[] = {{1252, "Café Réunion"}, {936, "视频会议"}, {950, "視訊會議"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.codePage);
        TempDir dir;
        const std::vector<std::string> args = PreparePack(
            dir, "[product]\ncode=zq\nplayer=0\noffer_launch=0\nname=" + testCase.name +
                     "\ncodepage=" + std::to_string(testCase.codePage) + "\n",
            {{"a.txt", "a"}});
        ASSERT_EQ(RunVepackHere(args).exitCode, 0);
        const ProgramResult list = RunVepackBinary({"list", dir / "out/setup.exe"});
        EXPECT_EQ(list.exitCode, 0);
        EXPECT_NE(list.out.find("code page " + std::to_string(testCase.codePage) + ", as recorded in the index"),
                  std::string::npos)
            << list.out;
        EXPECT_NE(list.out.find("name              " + testCase.name + "\n"), std::string::npos) << list.out;
    }
}

TEST(RecordedCodePage, OptionOverridesAndOldIndexesUseTheDefault) {
    TempDir dir;
    ASSERT_EQ(RunVepackHere(PreparePack(dir, "[product]\ncode=zq\nplayer=0\noffer_launch=0\nname=Café\ncodepage=1252\n",
                                        {{"a.txt", "a"}}))
                  .exitCode,
              0);
    const std::string installer = ReadFile(dir / "out/setup.exe");
    const vepack::MemoryByteSource recorded(installer);
    EXPECT_EQ(vepack::PackageReader(recorded).TextCodePage().Number(), 1252);
    EXPECT_EQ(vepack::PackageReader(recorded, vepack::CodePage(936)).TextCodePage().Number(), 936);
    // An index written before the key existed: the default code page.
    const vepack::MemoryByteSource old(WithIndex(installer, [](std::vector<vepack::IndexEntry>&) {}));
    const vepack::PackageReader oldReader(old);
    EXPECT_EQ(oldReader.TextCodePage().Number(), 936);
    EXPECT_FALSE(oldReader.CodePageRecorded());

    const ProgramResult overridden = RunVepackBinary({"list", "--codepage", "936", dir / "out/setup.exe"});
    EXPECT_NE(overridden.out.find("configuration (code page 936):"), std::string::npos) << overridden.out;
    EXPECT_EQ(overridden.out.find("Café"), std::string::npos) << overridden.out;
}
