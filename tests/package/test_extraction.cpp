#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "base/VEProtoBuffer.h"
#include "install/Installation.h"
#include "tests/package/InstallHarness.h"
#include "tests/package/TestPackageWriter.h"

namespace {

const wchar_t kIndexName[] = L"fileinfo.ini";

class Extraction : public ::testing::Test {
protected:
    void SetUp() override { ProductConfig.m_nLanguage = kLanguageEnglish; }
};

std::vector<TestFile> VariedTree() {
    return {
        {L"", L"readme.txt", TextContent(5000, 1)},
        {L"", L"empty.dat", ""},
        {L"bin\\", L"exact.bin", TextContent(32768, 2)},
        {L"bin\\", L"plus1.bin", TextContent(32769, 3)},
        {L"pcres\\common\\", L"noise.bin", NoiseContent(100000, 4)},
        {L"deep\\a\\b\\c\\d\\", L"nested.txt", TextContent(70, 5)},
        {L"", L"\u03A9mega_\u4E2D\u6587_\uD55C\uAD6D\uC5B4.txt", TextContent(40000, 6)},
        {L"\uB370\uC774\uD130\\\u6570\u636E\\", L"\U0001F600.bin", NoiseContent(33000, 7)},
    };
}

// The reports a complete run sends: totals, one per chunk in order, completion.
std::vector<RecordedReport> ExpectedReports(const std::vector<TestFile>& files) {
    int total = 0;
    for (const TestFile& file : files) total += static_cast<int>(file.content.size());
    std::vector<RecordedReport> reports = {{kReportProgress, total, kTotalsMarker, L""}};
    for (const TestFile& file : files) {
        const int length = static_cast<int>(file.content.size());
        for (int offset = 0; offset < length; offset += 32768)
            reports.push_back({kReportProgress, length, std::min(32768, length - offset), file.fileName});
    }
    reports.push_back({kReportFinished, 0, 0, L""});
    return reports;
}

void ExpectSameReports(const std::vector<RecordedReport>& actual, const std::vector<RecordedReport>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].code, expected[i].code);
        EXPECT_EQ(actual[i].fileLength, expected[i].fileLength);
        EXPECT_EQ(actual[i].chunkLength, expected[i].chunkLength);
        EXPECT_EQ(actual[i].text, expected[i].text);
    }
}

TEST_F(Extraction, VariedTreeLandsByteIdenticalWithOneReportPerChunk) {
    const std::vector<TestFile> files = VariedTree();
    // Names outside the ANSI code page must survive: paths stay UTF-16.
    ASSERT_FALSE(IsAnsiRepresentable(files[6].fileName));
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords(files)));
    const int sequenceRuns = InstallSequenceRuns();

    EXPECT_EQ(h.Run(), 0);
    EXPECT_EQ(InstallSequenceRuns(), sequenceRuns + 1);

    for (const TestFile& file : files) {
        SCOPED_TRACE(file.fileName);
        const std::wstring path = h.installDir + file.relativePath + file.fileName;
        ASSERT_TRUE(IsFile(path));
        EXPECT_TRUE(ReadBytes(path) == file.content);
    }
    EXPECT_EQ(ListFiles(h.installDir).size(), files.size() + 1);  // and the log
    ExpectSameReports(h.sink.Reports(), ExpectedReports(files));
    const std::vector<LogLine> log = h.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].stamped);
    EXPECT_EQ(log[0].text, L"Start Uncompress");
}

TEST_F(Extraction, SectionsBeyondCountAreIgnored) {
    const std::vector<TestFile> files = {{L"", L"kept.txt", "kept"}, {L"", L"ignored.txt", "ignored"}};
    TestPackageImage image = BuildTestRecords(files);
    image.count = 2;
    image.entries[2].filepos = 0x7FFFFFF0;  // beyond the end: never read
    InstallHarness h;
    h.WritePackage(FinishTestPackage(image));

    EXPECT_EQ(h.Run(), 0);
    EXPECT_TRUE(IsFile(h.installDir + L"kept.txt"));
    EXPECT_FALSE(IsFile(h.installDir + L"ignored.txt"));
    ExpectSameReports(h.sink.Reports(), ExpectedReports({files[0]}));
}

// The index as UTF-16LE bytes with `insertion` placed after the first line
// that begins with `after` (CR LF included).
std::string IndexWithInsertion(const TestPackageImage& image, const std::wstring& after,
                               const std::wstring& insertion) {
    std::string text = TestIndexText(image);
    std::wstring units((text.size() - 2) / 2, L'\0');
    memcpy(&units[0], text.data() + 2, units.size() * 2);
    const size_t line = units.find(after);
    units.insert(units.find(L"\r\n", line) + 2, insertion);
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    return bytes;
}

// Writers may record more than the installer reads (vepack records the
// configuration's code page): keys and sections it does not know change
// nothing.
TEST_F(Extraction, UnknownIndexKeysAndSectionsAreIgnored) {
    const struct {
        const char* name;
        std::wstring after;
        std::wstring insertion;
    } cases[] = {
        {"code page after Count", L"Count=", L"CodePage=1252\r\n"},
        {"unknown key in an entry", L"fileziplen=", L"checksum=12345\r\nfilename2=other.txt\r\n"},
        {"unknown section", L"filename=b.txt", L"[Package]\r\nCodePage=936\r\nCount=99\r\n"},
    };
    const std::vector<TestFile> files = {{L"", L"a.txt", TextContent(40000, 8)}, {L"sub\\", L"b.txt", "b"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TestPackageImage image = BuildTestRecords(files);
        InstallHarness h;
        h.WritePackage(FinishTestPackage(image.bytes, IndexWithInsertion(image, testCase.after, testCase.insertion)));

        EXPECT_EQ(h.Run(), 0);
        for (const TestFile& file : files) {
            SCOPED_TRACE(file.fileName);
            EXPECT_TRUE(ReadBytes(h.installDir + file.relativePath + file.fileName) == file.content);
        }
        EXPECT_FALSE(IsFile(h.installDir + L"other.txt"));
        ExpectSameReports(h.sink.Reports(), ExpectedReports(files));
    }
}

TEST_F(Extraction, CountOneReportsZeroTotalAndExtractsNothing) {
    TestPackageImage image = BuildTestRecords({{L"", L"never.txt", "x"}});
    image.count = 1;
    InstallHarness h;
    h.WritePackage(FinishTestPackage(image));

    EXPECT_EQ(h.Run(), 0);
    ExpectSameReports(h.sink.Reports(), {{kReportProgress, 0, kTotalsMarker, L""}, {kReportFinished, 0, 0, L""}});
    EXPECT_EQ(ListFiles(h.installDir), std::vector<std::wstring>{L"installlog.txt"});
}

TEST_F(Extraction, ThreadBodyRunsTheInstallation) {
    const std::vector<TestFile> files = {{L"", L"a.txt", TextContent(100, 1)}};
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords(files)));
    h.installation.SetPackagePath(h.packagePath.c_str());
    h.installation.SetInstallDir(ToAnsi(h.installDir).c_str());
    h.installation.m_pSink = &h.sink;

    ASSERT_TRUE(h.installation.StartThread());
    ASSERT_TRUE(h.installation.WaitForAllThreads(30000));
    ExpectSameReports(h.sink.Reports(), ExpectedReports(files));
}

TEST_F(Extraction, SignalledStopBeforeTheTotalsEndsQuietly) {
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", L"a.txt", "abc"}})));
    HANDLE stop = CreateEventW(nullptr, TRUE, TRUE, nullptr);

    EXPECT_EQ(h.Run(stop), 1);
    CloseHandle(stop);
    EXPECT_TRUE(h.sink.Reports().empty());
    const std::vector<LogLine> log = h.RunLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, std::wstring(LangText(kIdsInstallStopped)));
    EXPECT_FALSE(IsFile(h.installDir + L"a.txt"));
}

TEST_F(Extraction, StopSignalledDuringAFileEndsBeforeItsNextChunk) {
    const std::vector<TestFile> files = {{L"", L"big.bin", NoiseContent(3 * 32768, 9)}, {L"", L"next.txt", "n"}};
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords(files)));
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    h.sink.onReport = [stop](const RecordedReport& report) {
        if (report.code == kReportProgress && report.chunkLength != kTotalsMarker) SetEvent(stop);
    };

    EXPECT_EQ(h.Run(stop), 1);
    CloseHandle(stop);
    const std::vector<RecordedReport> reports = h.sink.Reports();
    ASSERT_EQ(reports.size(), 2u);  // totals and the first chunk
    EXPECT_EQ(reports[1].chunkLength, 32768);
    const std::vector<LogLine> log = h.RunLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, std::wstring(LangText(kIdsInstallStopped)));
    EXPECT_FALSE(IsFile(h.installDir + L"next.txt"));
    EXPECT_EQ(ListFiles(h.installDir), std::vector<std::wstring>{L"installlog.txt"}) << "no half file, no temporary";
}

// A sink whose chunk reports fail the way a report buffer error does.
TEST_F(Extraction, ExceptionInTheWorkerBecomesReport60000) {
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", L"a.txt", "abc"}})));
    h.sink.onReport = [](const RecordedReport& report) {
        if (report.code == kReportProgress && report.chunkLength != kTotalsMarker)
            throw VEProtoBufferError{kVEProtoBufferWriteError};
    };

    EXPECT_EQ(h.Run(), kReportException);
    const std::vector<RecordedReport> failures = h.sink.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, kReportException);
    EXPECT_EQ(failures[0].text, L"");
}

TEST_F(Extraction, ExistingUserDatabaseSurvivesASecondInstallation) {
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", L"vemeet.db", "shipped v1"}, {L"", L"app.txt", "v1"}})));
    ASSERT_EQ(h.Run(), 0);
    WriteBytes(h.installDir + L"vemeet.db", "the user's own data");

    h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", L"vemeet.db", "shipped v2"}, {L"", L"app.txt", "v2"}})));
    ASSERT_EQ(h.Run(), 0);
    EXPECT_EQ(ReadBytes(h.installDir + L"vemeet.db"), "the user's own data");
    EXPECT_EQ(ReadBytes(h.installDir + L"app.txt"), "v2");
}

TEST_F(Extraction, PrinterSettingsLandInTheWindowsDirectoryByExactName) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring printerIni = std::wstring(windows) + L"\\zq3100Printer.ini";
    DeleteFileW(printerIni.c_str());
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords(
        {{L"printer\\", L"zq3100Printer.ini", "[printer]\r\n"}, {L"printer\\", L"ZQ3100printer.ini", "other case"}})));

    EXPECT_EQ(h.Run(), 0);
    EXPECT_EQ(ReadBytes(printerIni), "[printer]\r\n");
    // File names compare without case: only the other-case entry is there.
    EXPECT_EQ(ListFiles(h.installDir), (std::vector<std::wstring>{L"installlog.txt", L"printer\\ZQ3100printer.ini"}));
    EXPECT_EQ(ReadBytes(h.installDir + L"printer\\ZQ3100printer.ini"), "other case");
    DeleteFileW(printerIni.c_str());
}

TEST_F(Extraction, TargetHeldOpenWithoutWriteSharingFailsWithItsErrorCode) {
    InstallHarness h;
    h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", L"busy.dll", "new"}})));
    CreateDirectoryW(h.installDir.c_str(), nullptr);
    const std::wstring target = h.installDir + L"busy.dll";
    WriteBytes(target, "old");
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    EXPECT_EQ(h.Run(), 1);
    CloseHandle(held);
    const std::vector<RecordedReport> failures = h.sink.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, kReportOpenTargetFailed);
    EXPECT_EQ(failures[0].text, target);
    const std::vector<LogLine> log = h.RunLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, GetLangString(0, kIdsFileOpenFailed) + target + L"  errcode=32");
    EXPECT_EQ(ReadBytes(target), "old");
}

// The user's database keeps its data whatever the package's spelling of its
// name, compared the way the file system compares names.
TEST_F(Extraction, ExistingUserDatabaseSurvivesInAnySpelling) {
    for (const wchar_t* spelling : {L"vemeet.db", L"VEMEET.DB", L"Vemeet.Db"}) {
        SCOPED_TRACE(ToAnsi(spelling));
        InstallHarness h;
        CreateDirectoryW(h.installDir.c_str(), nullptr);
        WriteBytes(h.installDir + L"vemeet.db", "the user's own data");
        h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", spelling, "shipped"}, {L"", L"app.txt", "v2"}})));

        ASSERT_EQ(h.Run(), 0);
        EXPECT_EQ(ReadBytes(h.installDir + L"vemeet.db"), "the user's own data");
        EXPECT_EQ(ReadBytes(h.installDir + L"app.txt"), "v2");
    }
}

// The string class cannot allocate: the worker ends with report 60000
// instead of taking the process down.
int AllocationFailingSequence(Installation&) {
    const VEStringW huge = VEStringW::FromUnits(L"x", 0x3FFFFFF0);
    return huge.GetLength();
}

TEST_F(Extraction, AnAllocationFailureInTheWorkerBecomesReport60000) {
    InstallHarness h;
    Installation installation(&AllocationFailingSequence);
    h.WritePackage(FinishTestPackage(BuildTestRecords({{L"", L"a.txt", "abc"}})));
    installation.SetPackagePath(h.packagePath.c_str());
    installation.SetInstallDir(ToAnsi(h.installDir).c_str());
    installation.m_pSink = &h.sink;

    EXPECT_EQ(installation.Install(nullptr), kReportException);
    const std::vector<RecordedReport> failures = h.sink.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, kReportException);
    installation.m_fileLog.Close();
}

}  // namespace
