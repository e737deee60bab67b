#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "install/Installation.h"
#include "tests/actions/DebugOutputCapture.h"
#include "tests/package/InstallHarness.h"
#include "tests/package/TestPackageWriter.h"

namespace {

const wchar_t kIndexName[] = L"fileinfo.ini";

// Two files: a small text and a two-chunk binary in a subfolder.
std::vector<TestFile> BaseFiles() {
    return {{L"", L"first.txt", "first file"}, {L"sub\\", L"second.bin", NoiseContent(40000, 2)}};
}

std::string Finished(const TestPackageImage& image) {
    return FinishTestPackage(image);
}

std::wstring SecondTarget(const InstallHarness& h) {
    return h.installDir + L"sub\\second.bin";
}

const wchar_t* English(unsigned short id) {
    return GetLangString(kLanguageEnglish, id);
}

struct DamageCase {
    const char* name;
    // Makes the installer from the records of BaseFiles (or its own files).
    std::function<std::string(TestPackageImage&)> build;
    int code;
    std::function<std::wstring(const InstallHarness&)> text;
    // Whether the one log line of the failure is right.
    std::function<bool(const LogLine&, const InstallHarness&)> logLine;
    std::function<void(InstallHarness&)> prepare;
    // The debugger-output line the failure sends, if any.
    std::function<std::string(const InstallHarness&)> debugLine = nullptr;
};

std::function<bool(const LogLine&, const InstallHarness&)> Stamped(const std::wstring& text) {
    return [text](const LogLine& line, const InstallHarness&) { return line.stamped && line.text == text; };
}

std::function<bool(const LogLine&, const InstallHarness&)> StampedPrefix(const std::wstring& prefix) {
    return [prefix](const LogLine& line, const InstallHarness&) {
        return line.stamped && line.text.compare(0, prefix.size(), prefix) == 0;
    };
}

std::function<bool(const LogLine&, const InstallHarness&)> RawMismatch() {
    return [](const LogLine& line, const InstallHarness&) {
        return !line.stamped && line.text == L"nUnziplen != iIniFileLen";
    };
}

std::function<std::wstring(const InstallHarness&)> Text(const std::wstring& text) {
    return [text](const InstallHarness&) { return text; };
}

// `text` as the log holds it: in the ANSI code page.
std::wstring AnsiRoundTrip(const std::wstring& text) {
    const std::string ansi = ToAnsi(text);
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], units);
    return wide;
}

// An entry whose name must be refused for `cause` (a string id); the first
// file is the victim.
DamageCase NameCase(const char* name, const std::wstring& relativePath, const std::wstring& fileName,
                    unsigned short cause) {
    return {name,
            [relativePath, fileName](TestPackageImage& image) {
                image.entries[1].relativePath = relativePath;
                image.entries[1].fileName = fileName;
                return Finished(image);
            },
            kReportIndexOrLength, Text(fileName),
            Stamped(AnsiRoundTrip(English(kIdsEntryRefused) + std::wstring(English(cause)) +
                                  L" FileInfo1 relativepath=" + relativePath + L" filename=" + fileName)),
            nullptr};
}

// The second file's name made `units` long; its folder stays "sub\".
std::wstring LongName(const InstallHarness& h, size_t units) {
    return std::wstring(units - (h.installDir.size() + 4), L'n');
}

std::function<bool(const LogLine&, const InstallHarness&)> ReadFailureOfSecond() {
    return [](const LogLine& line, const InstallHarness& h) {
        return line.stamped && line.text == English(kIdsFileReadFailed) + SecondTarget(h);
    };
}

std::function<bool(const LogLine&, const InstallHarness&)> InflateFailureOfSecond(int sourceLength) {
    return [sourceLength](const LogLine& line, const InstallHarness& h) {
        return line.stamped && line.text == English(kIdsFileUncompressFailed) + SecondTarget(h) + L"usSrclen=" +
                                                std::to_wstring(sourceLength) + L"ulUnziplen=0";
    };
}

std::function<bool(const LogLine&, const InstallHarness&)> LengthMismatchOfSecond(long long sum, long long declared) {
    return [sum, declared](const LogLine& line, const InstallHarness& h) {
        return line.stamped && line.text == English(kIdsFileUncompressFailed) + std::wstring(L"_2") + SecondTarget(h) +
                                                L"nCalcSrclen=" + std::to_wstring(sum) + L"iSourceLen=" +
                                                std::to_wstring(declared);
    };
}

const DamageCase kCases[] = {
    {"IndexBlockOfFourBytes",
     [](TestPackageImage& image) {
         std::string bytes = Finished(image);
         PutU32(bytes, bytes.size() - kTailSize + 4, 4);
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), Stamped(L"nZiplen <= sizeof(DWORD)"), nullptr},
    {"IndexBlockLongerThanTheFile",
     [](TestPackageImage& image) {
         std::string bytes = Finished(image);
         PutU32(bytes, bytes.size() - kTailSize + 4, static_cast<uint32_t>(bytes.size() - kTailSize + 1));
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), StampedPrefix(English(kIdsIndexDamaged) + std::wstring(L" nZiplen=")), nullptr},
    {"IndexBlockLengthNearFourGiB",
     [](TestPackageImage& image) {
         std::string bytes = Finished(image);
         PutU32(bytes, bytes.size() - kTailSize + 4, 0xFFFFFFF0u);
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), StampedPrefix(English(kIdsIndexDamaged) + std::wstring(L" nZiplen=")), nullptr},
    {"IndexLengthAboveSaneBound",
     [](TestPackageImage& image) {
         std::string bytes = Finished(image);
         PutU32(bytes, bytes.size() - kTailSize, (64u << 20) + 1);
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), StampedPrefix(English(kIdsIndexDamaged) + std::wstring(L" nZiplen=")), nullptr},
    {"ShortIndexBlock",
     [](TestPackageImage& image) {
         std::string bytes = Finished(image);
         const size_t field = bytes.size() - kTailSize + 4;
         PutU32(bytes, field, GetU32(bytes, field) - 6);
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), RawMismatch(), nullptr},
    {"IndexStreamCutBeforeItsChecksum",
     [](TestPackageImage& image) {
         // The block loses its last two bytes; the text still inflates whole.
         const std::string full = Finished(image);
         const size_t blockLength = GetU32(full, full.size() - kTailSize + 4);
         const size_t blockStart = full.size() - kTailSize - blockLength;
         std::string bytes = full.substr(0, blockStart + blockLength - 2) + full.substr(full.size() - kTailSize);
         PutU32(bytes, bytes.size() - kTailSize + 4, static_cast<uint32_t>(blockLength - 2));
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), RawMismatch(), nullptr},
    {"IndexLengthMismatch",
     [](TestPackageImage& image) {
         std::string bytes = Finished(image);
         const size_t field = bytes.size() - kTailSize;
         PutU32(bytes, field, GetU32(bytes, field) + 1);
         return bytes;
     },
     kReportIndexOrLength, Text(kIndexName), RawMismatch(), nullptr},
    {"TruncatedInstaller",
     [](TestPackageImage& image) {
         const std::string bytes = Finished(image);
         return bytes.substr(0, bytes.size() - 500);
     },
     kReportIndexOrLength, Text(kIndexName),
     [](const LogLine& line, const InstallHarness& h) {
         return RawMismatch()(line, h) || Stamped(L"nZiplen <= sizeof(DWORD)")(line, h) ||
                StampedPrefix(English(kIdsIndexDamaged))(line, h);
     },
     nullptr},
    {"EntryIndexDiffersFromItsSection",
     [](TestPackageImage& image) {
         image.entries[2].index = 7;
         return Finished(image);
     },
     kReportIndexOrLength, Text(kIndexName), Stamped(English(kIdsIndexMismatch) + std::wstring(L" FileInfo2 index=7")), nullptr},
    {"FlippedByteInAChunk",
     [](TestPackageImage& image) {
         image.bytes[image.firstChunk[2] + 4 + 4 + 20] ^= 0x5A;
         return Finished(image);
     },
     kReportDecompressFailed, Text(L"second.bin"), InflateFailureOfSecond(32768), nullptr,
     [](const InstallHarness& h) {
         return "install " + ToAnsi(SecondTarget(h)) + " index=0 usSrclen=32768 ulUnziplen=0\r\n";
     }},
    {"PayloadShorterThanFiveBytes",
     [](TestPackageImage& image) {
         PutU16(image.bytes, image.firstChunk[2] + 2, 3);
         return Finished(image);
     },
     kReportDecompressFailed, Text(L"second.bin"), InflateFailureOfSecond(32768), nullptr},
    {"PayloadOfZeroBytes",
     [](TestPackageImage& image) {
         PutU16(image.bytes, image.firstChunk[2] + 2, 0);
         return Finished(image);
     },
     kReportReadFailed, Text(L"second.bin"), ReadFailureOfSecond(), nullptr},
    {"PayloadRunningPastTheEnd",
     [](TestPackageImage& image) {
         // A record in the last bytes of the file (over the configuration
         // text, which the reader ignores) whose payload cannot be read whole.
         const size_t recordFromEnd = 8 + 20;
         std::string bytes = Finished(image);
         for (int attempt = 0; attempt < 4; ++attempt) {
             image.entries[2].filepos = static_cast<int64_t>(bytes.size() - recordFromEnd);
             bytes = Finished(image);
         }
         const size_t record = bytes.size() - recordFromEnd;
         if (static_cast<int64_t>(record) != image.entries[2].filepos) return std::string();
         PutU32(bytes, record, 1);
         PutU16(bytes, record + 4, 32768);
         PutU16(bytes, record + 6, 60000);
         return bytes;
     },
     kReportReadFailed, Text(L"second.bin"), ReadFailureOfSecond(), nullptr},
    {"FileposBeyondTheEnd",
     [](TestPackageImage& image) {
         image.entries[2].filepos = 0x7FFFFF00;
         return Finished(image);
     },
     kReportReadFailed, Text(L"second.bin"), ReadFailureOfSecond(), nullptr},
    {"NegativeFilepos",
     [](TestPackageImage& image) {
         image.entries[2].filepos = -8;
         return Finished(image);
     },
     kReportReadFailed, Text(L"second.bin"), ReadFailureOfSecond(), nullptr},
    {"AbsurdChunkCount",
     [](TestPackageImage& image) {
         PutU32(image.bytes, static_cast<size_t>(image.entries[2].filepos), 0x7FFFFFFF);
         return Finished(image);
     },
     kReportReadFailed, Text(L"second.bin"), ReadFailureOfSecond(), nullptr},
    {"ChunkDeclaringMoreThanTheOutputBuffer",
     [](TestPackageImage& image) {
         TestPackageImage big = BuildTestRecords({BaseFiles()[0], BaseFiles()[1]}, 40000);
         image = big;
         return Finished(image);
     },
     kReportDecompressFailed, Text(L"second.bin"), InflateFailureOfSecond(40000), nullptr},
    {"SourceLengthAboveTheChunks",
     [](TestPackageImage& image) {
         image.entries[2].sourceLength += 1;
         return Finished(image);
     },
     kReportIndexOrLength, Text(L"second.bin"), LengthMismatchOfSecond(40000, 40001), nullptr,
     [](const InstallHarness& h) {
         return "install " + ToAnsi(SecondTarget(h)) + " calcsrclen=40000 recsrclen=40001\r\n";
     }},
    {"SourceLengthBelowTheChunks",
     [](TestPackageImage& image) {
         image.entries[2].sourceLength -= 1;
         return Finished(image);
     },
     kReportIndexOrLength, Text(L"second.bin"), LengthMismatchOfSecond(40000, 39999), nullptr},
    {"TargetDirectoryBlockedByAFile",
     [](TestPackageImage& image) {
         image.entries[2].relativePath = L"blocker\\sub\\";
         return Finished(image);
     },
     kReportCreateDirectoryFailed, [](const InstallHarness& h) { return h.installDir + L"blocker\\sub\\"; },
     [](const LogLine& line, const InstallHarness& h) {
         return line.stamped && line.text == English(kIdsPathCreateFailed) + h.installDir + L"blocker\\sub\\";
     },
     [](InstallHarness& h) {
         CreateDirectoryW(h.installDir.c_str(), nullptr);
         WriteBytes(h.installDir + L"blocker", "a file, not a folder");
     }},
    {"TargetIsAnExistingFolder",
     [](TestPackageImage& image) { return Finished(image); },
     kReportOpenTargetFailed, [](const InstallHarness& h) { return SecondTarget(h); },
     [](const LogLine& line, const InstallHarness& h) {
         const std::wstring prefix = GetLangString(0, kIdsFileOpenFailed) + SecondTarget(h) + L"  errcode=";
         return line.stamped && line.text.compare(0, prefix.size(), prefix) == 0 && line.text.size() > prefix.size();
     },
     [](InstallHarness& h) {
         CreateDirectoryW(h.installDir.c_str(), nullptr);
         CreateDirectoryW((h.installDir + L"sub").c_str(), nullptr);
         CreateDirectoryW(SecondTarget(h).c_str(), nullptr);
     }},
    {"TargetFolderIsAFile",
     [](TestPackageImage& image) {
         image.entries[2].relativePath = L"blocker\\";
         return Finished(image);
     },
     kReportOpenTargetFailed, [](const InstallHarness& h) { return h.installDir + L"blocker\\second.bin"; },
     [](const LogLine& line, const InstallHarness& h) {
         const std::wstring prefix = GetLangString(0, kIdsFileOpenFailed) + h.installDir + L"blocker\\second.bin" +
                                     L"  errcode=";
         return line.stamped && line.text.compare(0, prefix.size(), prefix) == 0 && line.text.size() > prefix.size();
     },
     [](InstallHarness& h) {
         CreateDirectoryW(h.installDir.c_str(), nullptr);
         WriteBytes(h.installDir + L"blocker", "a file, not a folder");
     }},
    {"PathLongerThanTheSystemOpens",
     [](TestPackageImage& image) {
         // 260 units with the harness's install directory, set in prepare.
         image.entries[2].fileName = L"placeholder";
         return Finished(image);
     },
     kReportOpenTargetFailed, [](const InstallHarness& h) { return h.installDir + L"sub\\" + LongName(h, 260); },
     [](const LogLine& line, const InstallHarness& h) {
         return line.stamped && line.text == GetLangString(0, kIdsFileOpenFailed) + h.installDir + L"sub\\" +
                                                 LongName(h, 260) + L"  errcode=206";
     },
     [](InstallHarness& h) {
         TestPackageImage image = BuildTestRecords(BaseFiles());
         image.entries[2].fileName = LongName(h, 260);
         h.WritePackage(Finished(image));
     }},
    {"FolderLongerThanTheSystemCreates",
     [](TestPackageImage& image) { return Finished(image); },
     kReportCreateDirectoryFailed,
     [](const InstallHarness& h) { return h.installDir + std::wstring(247 - h.installDir.size(), L'd') + L"\\"; },
     [](const LogLine& line, const InstallHarness& h) {
         return line.stamped && line.text == English(kIdsPathCreateFailed) + h.installDir +
                                                 std::wstring(247 - h.installDir.size(), L'd') + L"\\";
     },
     [](InstallHarness& h) {
         TestPackageImage image = BuildTestRecords(BaseFiles());
         image.entries[2].relativePath = std::wstring(247 - h.installDir.size(), L'd') + L"\\";
         image.entries[2].fileName = L"x";
         h.WritePackage(Finished(image));
     }},
    NameCase("ParentComponent", L"..\\", L"evil.txt", kIdsNameDotsOnly),
    NameCase("ParentComponentDeeper", L"a\\..\\..\\", L"evil.txt", kIdsNameDotsOnly),
    NameCase("DotsAndBlanks", L"a\\.. \\", L"evil.txt", kIdsNameDotsOnly),
    NameCase("DriveInPath", L"C:\\", L"evil.txt", kIdsNameForbiddenCharacter),
    NameCase("ColonInName", L"", L"c:evil.txt", kIdsNameForbiddenCharacter),
    NameCase("StreamName", L"", L"evil.txt:hidden", kIdsNameForbiddenCharacter),
    NameCase("WildcardInName", L"", L"evil*.txt", kIdsNameForbiddenCharacter),
    NameCase("LeadingBackslash", L"\\abs\\", L"evil.txt", kIdsNameEmpty),
    NameCase("UncPath", L"\\\\server\\share\\", L"evil.txt", kIdsNameEmpty),
    NameCase("ForwardSlash", L"a/../../", L"evil.txt", kIdsPathNotDirectory),
    NameCase("SlashInName", L"", L"../evil.txt", kIdsNameSeparator),
    NameCase("EmptyName", L"sub\\", L"", kIdsNameEmpty),
    NameCase("ParentAsName", L"", L"..", kIdsNameDotsOnly),
    NameCase("SeparatorInName", L"", L"sub\\evil.txt", kIdsNameSeparator),
    NameCase("ControlCharacter", L"", L"evil\x01.txt", kIdsNameControlCharacter),
    NameCase("TrailingDot", L"", L"vemeet.db.", kIdsNameTrailingDotOrSpace),
    NameCase("TrailingSpaceInFolder", L"sub \\", L"evil.txt", kIdsNameTrailingDotOrSpace),
    NameCase("DeviceName", L"", L"CON", kIdsNameDeviceName),
    NameCase("DeviceNameWithExtension", L"logs\\", L"nul.txt", kIdsNameDeviceName),
    NameCase("DeviceAsFolder", L"lpt1\\", L"evil.txt", kIdsNameDeviceName),
    NameCase("ConsoleInput", L"", L"CONIN$", kIdsNameDeviceName),
    NameCase("ClockDevice", L"", L"clock$.txt", kIdsNameDeviceName),
    NameCase("NameLongerThan255", L"", std::wstring(256, L'n'), kIdsNameTooLong),
    NameCase("UnpairedSurrogate", L"", L"evil\xD800.txt", kIdsNameUnpairedSurrogate),
};

class DamagedPackage : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { ProductConfig.m_nLanguage = kLanguageEnglish; }
};

TEST_P(DamagedPackage, EndsWithOneReportAndOneLogLine) {
    const DamageCase& damage = GetParam();
    InstallHarness h;
    TestPackageImage image = BuildTestRecords(BaseFiles());
    const std::string installer = damage.build(image);
    ASSERT_FALSE(installer.empty());
    h.WritePackage(installer);
    if (damage.prepare) damage.prepare(h);
    std::vector<std::wstring> before = ListFiles(h.installDir);
    const int sequenceRuns = InstallSequenceRuns();
    const DebugOutputCapture debugOutput;

    EXPECT_EQ(h.Run(), 1);
    EXPECT_EQ(InstallSequenceRuns(), sequenceRuns) << "the install sequence never runs after a failure";

    const std::vector<RecordedReport> failures = h.sink.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, damage.code);
    EXPECT_EQ(failures[0].text, damage.text(h));
    EXPECT_EQ(h.sink.Reports().back().code, damage.code) << "nothing is reported after the failure";
    const std::vector<LogLine> log = h.RunLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(damage.logLine(log[0], h)) << std::string(log[0].text.begin(), log[0].text.end());
    if (damage.debugLine) {
        const std::vector<std::string> lines = debugOutput.Messages();
        EXPECT_NE(std::find(lines.begin(), lines.end(), damage.debugLine(h)), lines.end()) << damage.debugLine(h);
    }
    // The package was checked before anything was written: the install
    // directory holds what it held, and the log.
    std::vector<std::wstring> after = ListFiles(h.installDir);
    after.erase(std::remove(after.begin(), after.end(), L"installlog.txt"), after.end());
    EXPECT_EQ(after, before);
    // Nothing lands beside the install directory and the installer.
    const std::vector<std::wstring> outside = ListFiles(h.root);
    for (const std::wstring& path : outside)
        EXPECT_TRUE(path == L"setup.exe" || path.compare(0, 5, L"inst\\") == 0)
            << std::string(path.begin(), path.end());
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPackage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
