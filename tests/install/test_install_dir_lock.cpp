#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "install/InstallDirLock.h"
#include "install/InstallStart.h"
#include "tests/package/InstallHarness.h"
#include "tests/package/TestPackageWriter.h"

namespace {

class InstallDirLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = NewTempFolder();
        CreateDirectoryW((root + L"\\Product Dir").c_str(), nullptr);
    }
    void TearDown() override { RemoveTree(root); }

    VEStringW Dir(const std::wstring& tail) const { return VEStringW((root + tail).c_str()); }

    std::wstring root;
};

std::wstring ShortPath(const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    return (length > 0 && length < MAX_PATH) ? std::wstring(buffer) : std::wstring();
}

TEST_F(InstallDirLockTest, EverySpellingOfOneFolderNormalisesAlike) {
    const VEStringW reference = NormalisedInstallDir(Dir(L"\\Product Dir"));
    const struct {
        const wchar_t* tail;
        bool same;
    } cases[] = {
        {L"\\Product Dir\\", true},
        {L"\\PRODUCT DIR", true},
        {L"\\product dir\\\\", true},
        {L"\\Product Dir\\.\\", true},
        {L"\\Other\\..\\Product Dir", true},
        {L"/Product Dir/", true},
        {L"\\Product Dir\\Sub", false},
        {L"\\Product Di", false},
        {L"\\Product Dir2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tail " << c.tail);
        EXPECT_EQ(c.same, NormalisedInstallDir(Dir(c.tail)) == reference);
    }
}

TEST_F(InstallDirLockTest, AShortNameAndAFolderNotYetCreatedNormaliseAsTheLongName) {
    const std::wstring shortName = ShortPath(root + L"\\Product Dir");
    ASSERT_FALSE(shortName.empty());
    EXPECT_TRUE(NormalisedInstallDir(VEStringW(shortName.c_str())) ==
                NormalisedInstallDir(Dir(L"\\Product Dir")));
    // Below an existing short name, a folder that does not exist yet.
    EXPECT_TRUE(NormalisedInstallDir(VEStringW((shortName + L"\\New\\").c_str())) ==
                NormalisedInstallDir(Dir(L"\\PRODUCT DIR\\new")));
}

TEST_F(InstallDirLockTest, HeldLockRefusesOtherSpellingsAndFreesOnRelease) {
    InstallDirLock first;
    ASSERT_TRUE(first.Acquire(Dir(L"\\Product Dir\\")));
    {
        InstallDirLock second;
        EXPECT_FALSE(second.Acquire(Dir(L"\\PRODUCT DIR")));
        EXPECT_FALSE(second.IsHeld());
        InstallDirLock elsewhere;
        EXPECT_TRUE(elsewhere.Acquire(Dir(L"\\Product Dir\\Sub")));
    }
    first.Release();
    InstallDirLock later;
    EXPECT_TRUE(later.Acquire(Dir(L"\\product dir")));
}

std::vector<std::wstring> LogTexts(const std::wstring& path) {
    std::vector<std::wstring> texts;
    for (const LogLine& line : ReadLogLines(path)) texts.push_back(line.text);
    return texts;
}

// Two installers into one folder: the first installs; the second, started
// while the first runs, fails before touching anything but the log, where
// its one line stands whole between the first one's lines.
TEST(TwoInstallers, TheSecondIntoABusyFolderFailsAndChangesNothing) {
    ProductConfig.m_nLanguage = kLanguageEnglish;
    InstallHarness first;
    std::vector<TestFile> files;
    // Enough chunks that the first is still extracting when the second starts.
    for (int i = 0; i < 8; ++i)
        files.push_back({L"", L"part" + std::to_wstring(i) + L".bin", std::string(4 * 32768, char('a' + i))});
    first.WritePackage(FinishTestPackage(BuildTestRecords(files)));
    first.installation.SetPackagePath(first.packagePath.c_str());
    HANDLE firstWriting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    first.sink.onReport = [&](const RecordedReport& report) {
        if (report.code == kReportProgress && report.chunkLength > 0) SetEvent(firstWriting);
    };
    ASSERT_TRUE(BeginInstallation(first.installation, &first.sink, ToAnsi(first.installDir).c_str()));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(firstWriting, 30000));

    Installation second(&CountingInstallSequence);
    RecordingSink secondSink;
    const std::wstring otherSpelling = first.root + L"\\INST";
    EXPECT_FALSE(BeginInstallation(second, &secondSink, ToAnsi(otherSpelling).c_str()));
    EXPECT_TRUE(secondSink.Reports().empty());

    ASSERT_TRUE(first.installation.WaitForAllThreads(60000));
    CloseHandle(firstWriting);
    for (const TestFile& file : files)
        EXPECT_EQ(file.content, ReadBytes(first.installDir + file.fileName));
    const std::vector<RecordedReport> failures = first.sink.Failures();
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ(kReportFinished, failures[0].code);

    const std::wstring busyLine = std::wstring(LangText(kIdsDirectoryBusy).c_str()) + L" " + otherSpelling;
    const std::vector<std::wstring> log = LogTexts(first.installDir + L"installlog.txt");
    int busyLines = 0;
    for (const std::wstring& text : log) busyLines += text == busyLine;
    EXPECT_EQ(1, busyLines) << ToAnsi(busyLine) << "\n" << ReadBytes(first.installDir + L"installlog.txt");
    for (const LogLine& line : ReadLogLines(first.installDir + L"installlog.txt"))
        EXPECT_TRUE(line.stamped) << "a line broken by the other installer: " << ToAnsi(line.text);
}

}  // namespace
