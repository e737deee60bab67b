#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/VEFileEx.h"
#include "install/Installation.h"
#include "package/ChunkPause.h"
#include "package/FolderListing.h"
#include "package/EntryPath.h"
#include "package/InstallerFile.h"
#include "package/UnzipChunk.h"
#include "tests/package/InstallTestSupport.h"
#include "tests/package/TestPackageWriter.h"

namespace {

// A payload: the declared length, then the zlib stream of `source`.
std::string Payload(const std::string& source, uint32_t declared) {
    uLongf length = compressBound(static_cast<uLong>(source.size()));
    std::string stream(length, '\0');
    compress(reinterpret_cast<Bytef*>(&stream[0]), &length, reinterpret_cast<const Bytef*>(source.data()),
             static_cast<uLong>(source.size()));
    stream.resize(length);
    std::string payload(4, '\0');
    PutU32(payload, 0, declared);
    return payload + stream;
}

struct UnzipCase {
    const char* name;
    std::string payload;
    unsigned long capacity;
    uint32_t result;
    unsigned long inflated;
    std::string output;  // what a successful call leaves in the buffer
};

TEST(UnzipChunk, ReturnsTheDeclaredLengthOnlyForAWholeMatchingStream) {
    const std::string source = TextContent(32768, 11);
    std::string damaged = Payload(source, 32768);
    damaged[damaged.size() - 3] ^= 0x40;
    const UnzipCase cases[] = {
        {"whole chunk", Payload(source, 32768), 32768, 32768, 32768, source},
        {"short last chunk", Payload("x", 1), 32768, 1, 1, "x"},
        {"declared longer than the stream", Payload(source, 32769), 32768, 0, 32768, ""},
        {"declared shorter than the stream", Payload(source, 100), 32768, 0, 32768, ""},
        {"stream larger than the capacity", Payload(source + "y", 32769), 32768, 0, 32768, ""},
        {"damaged checksum", damaged, 32768, 0, 32768, ""},
        {"empty payload", std::string(), 32768, 0, 0, ""},
        {"declared length only", Payload(source, 32768).substr(0, 4), 32768, 0, 0, ""},
        {"one stream byte", Payload(source, 32768).substr(0, 5), 32768, 0, 0, ""},
    };
    for (const UnzipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is followed by a guard that must stay untouched.
        std::vector<unsigned char> output(32768 + 64, 0xCC);
        unsigned long capacity = c.capacity;
        const unsigned char* payload = reinterpret_cast<const unsigned char*>(c.payload.data());
        EXPECT_EQ(UnzipChunk(payload, static_cast<int>(c.payload.size()), output.data(), capacity), c.result);
        EXPECT_EQ(capacity, c.inflated);
        for (size_t i = 32768; i < output.size(); ++i) ASSERT_EQ(output[i], 0xCC) << i;
        if (c.result) {
            EXPECT_TRUE(std::string(output.begin(), output.begin() + c.result) == c.output);
        }
    }
}

TEST(UnzipChunk, PayloadShorterThanItsHeaderIsNeverRead) {
    // Lengths 0 to 4 must not read the declared length or reach the stream.
    // Declares one byte, but holds no stream.
    const unsigned char header[4] = {1, 0, 0, 0};
    unsigned char output[16] = {};
    for (int length = -1; length < 5; ++length) {
        unsigned long capacity = sizeof(output);
        EXPECT_EQ(UnzipChunk(header, length, output, capacity), 0u) << length;
        EXPECT_EQ(capacity, 0u);
    }
}

class DirectoryCreation : public ::testing::Test {
protected:
    void SetUp() override { root = NewTempFolder(); }
    void TearDown() override { RemoveTree(root); }
    std::wstring root;
};

TEST_F(DirectoryCreation, CreatesEveryMissingParent) {
    const std::wstring nested = root + L"\\a\\b\\c";
    EXPECT_EQ(CreateDirectoryPath((nested + L"\\").c_str()), 1);
    EXPECT_TRUE(IsFolder(nested));
    EXPECT_EQ(CreateDirectoryPath(nested.c_str()), 1) << "an existing directory";
    EXPECT_EQ(CreateDirectoryPath((root + L"\\x\\y").c_str()), 1) << "without a trailing backslash";
    EXPECT_TRUE(IsFolder(root + L"\\x\\y"));
}

TEST_F(DirectoryCreation, FailsUnderAFileOfTheSameName) {
    WriteBytes(root + L"\\blocker", "file");
    EXPECT_EQ(CreateDirectoryPath((root + L"\\blocker\\sub\\").c_str()), 0);
    EXPECT_EQ(CreateDirectoryPath((root + L"\\blocker").c_str()), 0);
    EXPECT_TRUE(IsFile(root + L"\\blocker"));
}

TEST_F(DirectoryCreation, RefusesAPathTooLongForItsPrefixBuffer) {
    std::wstring path = root + L"\\";
    while (path.size() < 259) path += L"d";
    // 259 units fit with the terminator; 260 do not.
    EXPECT_EQ(CreateDirectoryPath(path.c_str()), 1);
    EXPECT_TRUE(IsFolder(path));
    const std::wstring longer = root + L"\\long\\" + std::wstring(260, L'e');
    EXPECT_EQ(CreateDirectoryPath(longer.c_str()), 0);
    EXPECT_FALSE(IsFolder(root + L"\\long")) << "no cut prefix is created";
}

TEST_F(DirectoryCreation, InstallDirGetsItsBackslashFolderAndLog) {
    Installation installation;
    EXPECT_EQ(installation.SetInstallDir(nullptr), 1);
    EXPECT_TRUE(installation.m_strInstallDir.IsEmpty());

    const std::wstring dir = root + L"\\new\\product";
    EXPECT_EQ(installation.SetInstallDir(ToAnsi(dir).c_str()), 0);
    EXPECT_EQ(std::wstring(installation.m_strInstallDir.c_str()), dir + L"\\");
    EXPECT_TRUE(IsFolder(dir));
    EXPECT_TRUE(installation.m_fileLog.IsOpen());
    installation.WriteLog(L"hello");
    installation.m_fileLog.Close();
    const std::vector<LogLine> log = ReadLogLines(dir + L"\\installlog.txt");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, L"hello");
}

TEST_F(DirectoryCreation, InstallDirNamingAFileIsLeftAlone) {
    WriteBytes(root + L"\\taken", "file");
    Installation installation;
    EXPECT_EQ(installation.SetInstallDir(ToAnsi(root + L"\\taken").c_str()), 0);
    EXPECT_TRUE(IsFile(root + L"\\taken"));
    EXPECT_FALSE(installation.m_fileLog.IsOpen());
}

TEST(EntryPath, OrdinaryNamesAreAccepted) {
    const struct {
        const wchar_t* relativePath;
        const wchar_t* fileName;
    } cases[] = {
        {L"", L"readme.txt"},     {L"amd64\\", L"x.dll"},     {L"pcres\\common\\", L"a b.png"},
        {L"..data\\", L"f..txt"}, {L"", L".hidden"},          {L"", L"console.txt"},
        {L"com10\\", L"lpt.txt"}, {L"\u6570\u636E\\", L"\u4E2D.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kEntryNameOk, CheckIndexEntryName(c.relativePath, c.fileName).problem) << c.fileName;
}

TEST(EntryPath, TargetJoinsTheInstallDirectory) {
    EXPECT_EQ(std::wstring(EntryTargetPath(L"C:\\P\\", L"a\\", L"b.txt").c_str()), L"C:\\P\\a\\b.txt");
    EXPECT_EQ(std::wstring(DirectoryPart(L"C:\\P\\a\\b.txt").c_str()), L"C:\\P\\a\\");
}

TEST(PackageEnd, IsTheFileSizeOfAnOpenInstaller) {
    const std::wstring root = NewTempFolder();
    WriteBytes(root + L"\\setup.exe", std::string(5000, 'x'));
    VEFileEx file;
    EXPECT_EQ(InstallerFile(file).PackageEnd(), 0u) << "not open";
    ASSERT_TRUE(file.Open((root + L"\\setup.exe").c_str(), VEFileEx::kRead));
    EXPECT_EQ(InstallerFile(file).PackageEnd(), 5000u);
    file.Close();
    RemoveTree(root);
}

}  // namespace

namespace {

// The pause makes up for the sleep's lateness, but never by ending early.
TEST(ChunkPause, EveryPauseLastsAtLeastItsLength) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ChunkPause pause(2);
    for (int i = 0; i < 50; ++i) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        pause.Pause();
        QueryPerformanceCounter(&end);
        ASSERT_GE((end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart, 2000) << i;
    }
}

// One listing of a folder answers for every target in it, as the file
// system would: any case, the long or the short name, folders included.
TEST(FolderListing, FindsNamesAsTheFileSystemComparesThem) {
    const std::wstring folder = NewTempFolder();
    WriteBytes(folder + L"\\Alpha.txt", "12345");
    WriteBytes(folder + L"\\A long file name.dat", std::string(70000, 'x'));
    ASSERT_TRUE(CreateDirectoryW((folder + L"\\Sub").c_str(), nullptr));
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW((folder + L"\\A long file name.dat").c_str(), shortPath, MAX_PATH);
    const std::wstring shortName = std::wstring(shortPath).substr(std::wstring(shortPath).rfind(L'\\') + 1);

    FolderListing listing;
    listing.Load(VEStringW(folder.c_str()));
    const struct {
        std::wstring name;
        bool found;
        uint64_t size;
    } cases[] = {
        {L"Alpha.txt", true, 5},   {L"ALPHA.TXT", true, 5},      {L"alpha.txt", true, 5},
        {L"A long file name.dat", true, 70000}, {shortName, true, 70000},
        {L"sub", true, 0},         {L"Alpha", false, 0},         {L"Alpha.txt2", false, 0},
        {L"missing.txt", false, 0},
    };
    for (const auto& c : cases) {
        uint64_t size = 99;
        EXPECT_EQ(c.found, listing.Find(VEStringW(c.name.c_str()), size)) << ToAnsi(c.name);
        EXPECT_EQ(c.size, size) << ToAnsi(c.name);
    }
    FolderListing missing;
    missing.Load(VEStringW((folder + L"\\nowhere").c_str()));
    uint64_t size = 99;
    EXPECT_FALSE(missing.Find(L"Alpha.txt", size));
    RemoveTree(folder);
}

}  // namespace
