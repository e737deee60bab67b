// Faults during an installation over a good earlier one, each run as the
// dialog runs it (worker thread, report queue, drain): a damaged package, a
// file held open by another program (the client still running), read-only
// and immutable targets, a disk too small for the new files and a disk
// that fills up while a file is written. Each must end in the failed state
// (exactly one failure reaches the drain's failed transition, no finished
// one, the failure's line is the last of the install log) and leave the
// earlier installation whole: a fault the checks find before writing leaves
// every byte as it was, and a disk that fills up while writing leaves every
// file either old or new, never cut, and no temporary file.
//
// fault-folders.sh prepares, as root, the folders that refuse writes: the
// tmpfs and, because Wine run as root writes files whatever their
// read-only attribute, an immutable file and folder. The read-only
// attribute itself is tested where the platform honours it (not as root).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "package/InstallSink.h"
#include "tests/package/InstallHarness.h"
#include "tests/package/TestPackageWriter.h"
#include "tests/robustness/FolderSnapshot.h"
#include "tests/robustness/WorkerRun.h"

namespace {

const DWORD kRunTimeoutMs = 120000;
const ULONGLONG kSmallDiskLimit = 4ull << 20;

typedef std::map<std::wstring, std::string> Contents;

std::wstring Target(const InstallHarness& h, const TestFile& file) {
    return h.installDir + file.relativePath + file.fileName;
}

// Every file and folder below `folder` with the files' bytes; the install
// log, which each run appends to, left out.
Contents ContentsOf(const std::wstring& folder) {
    Contents contents;
    for (const std::wstring& entry : ListEntries(folder))
        if (entry != L"installlog.txt") contents[entry] = entry.back() == L'\\' ? "" : ReadBytes(folder + entry);
    return contents;
}

std::vector<TestFile> Version(const char* tag, const TestFile& middle) {
    return {{L"", L"first.txt", TextContent(20000, 1) + tag}, middle, {L"", L"after.txt", std::string("after ") + tag}};
}

std::wstring OpenFailureLine(const std::wstring& target, int error) {
    return GetLangString(0, kIdsFileOpenFailed) + target + L"  errcode=" + std::to_wstring(error);
}

std::wstring WriteFailureLine(const std::wstring& target, int error) {
    return GetLangString(kLanguageEnglish, kIdsFileWriteFailed) + target + L"  errcode=" + std::to_wstring(error);
}

std::wstring FaultFolder(const wchar_t* name) {
    const char* folder = getenv("VE_FAULT_FOLDERS");
    return folder ? UnixToWinePath(folder) + L"\\" + name : std::wstring();
}

// A 1 MiB tmpfs, or empty when the run could not mount one.
std::wstring SmallDisk() {
    const std::wstring disk = FaultFolder(L"smalldisk");
    ULARGE_INTEGER total = {};
    if (disk.empty() || !GetDiskFreeSpaceExW((disk + L"\\").c_str(), nullptr, &total, nullptr) ||
        total.QuadPart > kSmallDiskLimit)
        return std::wstring();
    return disk;
}

// Whether the platform refuses to open `path` for writing (nothing is
// written: the file is opened as it is and closed again).
bool RefusesWriting(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    CloseHandle(file);
    return false;
}

// Writes a file into `folder` until the volume is full; it stays until
// the caller removes it.
void FillVolume(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string block(4096, 'f');
    DWORD done = 0;
    while (WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &done, nullptr) && done == block.size()) {
    }
    CloseHandle(file);
}

class InstallFaults : public ::testing::Test {
protected:
    void SetUp() override { ProductConfig.m_nLanguage = kLanguageEnglish; }

    // Runs the package of `files` into box.harness.installDir and drains
    // its reports into `drain`. A worker that does not end would use the
    // sandbox after the test: the process ends at once then.
    void Install(WorkerSandbox& box, const std::vector<TestFile>& files, DrainRecorder& drain) {
        box.harness.WritePackage(FinishTestPackage(BuildTestRecords(files)));
        DWORD elapsed = 0;
        if (!RunWorkerAndDrain(box, drain, kRunTimeoutMs, elapsed)) {
            printf("the install worker did not end within %lu ms\n", static_cast<unsigned long>(kRunTimeoutMs));
            fflush(stdout);
            ExitProcess(3);
        }
        box.harness.installation.m_fileLog.Close();
    }

    // A good installation of `files`, whose contents are returned.
    Contents InstallGood(WorkerSandbox& box, const std::vector<TestFile>& files) {
        DrainRecorder good;
        Install(box, files, good);
        EXPECT_EQ(good.Count(DrainEvent::kFinished), 1) << "the earlier installation did not finish";
        for (const TestFile& file : files) EXPECT_TRUE(ReadBytes(Target(box.harness, file)) == file.content);
        return ContentsOf(box.harness.installDir);
    }

    // Exactly one failure, with its code and text, and nothing after it.
    void ExpectFailedState(int code, const std::wstring& text) {
        const std::vector<DrainEvent> transitions = drain.Transitions();
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_EQ(transitions[0].kind, DrainEvent::kFailed);
        EXPECT_EQ(transitions[0].value, code);
        EXPECT_EQ(transitions[0].text, text);
        EXPECT_EQ(drain.Count(DrainEvent::kFinished), 0);
        EXPECT_FALSE(drain.AnythingAfterTheFirstTransition());
    }

    void ExpectLastLogLine(const InstallHarness& h, const std::wstring& line) {
        const std::vector<LogLine> log = h.RunLog();
        ASSERT_FALSE(log.empty()) << "no log line after Start Uncompress";
        EXPECT_TRUE(log.back().stamped);
        EXPECT_EQ(log.back().text, line);
    }

    DrainRecorder drain;
};

// The second of three chunks of the middle file damaged: the package is
// checked whole before the first file changes.
TEST_F(InstallFaults, DamagedPackageOverAGoodInstallationChangesNoByte) {
    WorkerSandbox box;
    const Contents before =
        InstallGood(box, Version("v1", {L"data\\", L"big.bin", NoiseContent(3 * 32768, 1)}));
    const std::vector<TestFile> v2 = Version("v2", {L"data\\", L"big.bin", NoiseContent(3 * 32768, 2)});
    TestPackageImage image = BuildTestRecords(v2);
    const size_t secondChunk = image.firstChunk[2] + kChunkHeaderSize + GetU16(image.bytes, image.firstChunk[2] + 2);
    image.bytes[secondChunk + kChunkHeaderSize + kPayloadPrefixSize + 40] ^= 0x5A;
    box.harness.WritePackage(FinishTestPackage(image));
    DWORD elapsed = 0;
    ASSERT_TRUE(RunWorkerAndDrain(box, drain, kRunTimeoutMs, elapsed));
    box.harness.installation.m_fileLog.Close();

    ExpectFailedState(kReportDecompressFailed, L"big.bin");
    EXPECT_TRUE(ContentsOf(box.harness.installDir) == before) << "the earlier installation changed";
}

// Another program that keeps a file open without sharing until released.
class FileHolder {
public:
    explicit FileHolder(const std::wstring& path) : m_process(nullptr) {
        const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount());
        m_readyName = L"VeRobustHeld_" + tag;
        m_releaseName = L"VeRobustRelease_" + tag;
        m_ready = CreateEventW(nullptr, TRUE, FALSE, m_readyName.c_str());
        m_release = CreateEventW(nullptr, TRUE, FALSE, m_releaseName.c_str());
        const char* program = getenv("VE_FILE_HOLDER");
        if (!program) return;
        std::wstring command = L"\"" + UnixToWinePath(program) + L"\" \"" + path + L"\" " + m_readyName + L" " +
                               m_releaseName;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return;
        CloseHandle(info.hThread);
        m_process = info.hProcess;
    }

    ~FileHolder() {
        Release();
        CloseHandle(m_ready);
        CloseHandle(m_release);
    }

    bool WaitUntilHeld() {
        if (!m_process) return false;
        HANDLE both[2] = {m_ready, m_process};
        return WaitForMultipleObjects(2, both, FALSE, 30000) == WAIT_OBJECT_0;
    }

    // Lets the file go; the holder's exit code (0: it held the file).
    DWORD Release() {
        if (!m_process) return 1;
        SetEvent(m_release);
        WaitForSingleObject(m_process, 30000);
        DWORD code = 1;
        GetExitCodeProcess(m_process, &code);
        CloseHandle(m_process);
        m_process = nullptr;
        return code;
    }

private:
    std::wstring m_readyName;
    std::wstring m_releaseName;
    HANDLE m_ready;
    HANDLE m_release;
    HANDLE m_process;
};

// The upgrade while the client runs: its file is held, so nothing changes.
TEST_F(InstallFaults, TargetHeldByAnotherProgramFailsBeforeAnyFileChanges) {
    WorkerSandbox box;
    const Contents before = InstallGood(box, Version("v1", {L"bin\\", L"busy.dll", "old dll"}));
    const std::vector<TestFile> v2 = Version("v2", {L"bin\\", L"busy.dll", "new dll"});
    const std::wstring target = Target(box.harness, v2[1]);
    FileHolder holder(target);
    ASSERT_TRUE(holder.WaitUntilHeld()) << "the holder program did not take the file";

    Install(box, v2, drain);
    EXPECT_EQ(holder.Release(), 0u);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(ContentsOf(box.harness.installDir) == before) << "the earlier installation changed";
}

TEST_F(InstallFaults, ReadOnlyTargetFileFailsBeforeAnyFileChanges) {
    WorkerSandbox box;
    const Contents before = InstallGood(box, Version("v1", {L"conf\\", L"settings.ini", "old settings"}));
    const std::vector<TestFile> v2 = Version("v2", {L"conf\\", L"settings.ini", "new settings"});
    const std::wstring target = Target(box.harness, v2[1]);
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    if (!RefusesWriting(target))
        GTEST_SKIP() << "this platform writes read-only files (Wine run as root); the immutable file stands in";

    Install(box, v2, drain);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_ACCESS_DENIED));
    EXPECT_TRUE(ContentsOf(box.harness.installDir) == before) << "the earlier installation changed";
    EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
}

// The immutable file and folder are prepared with the earlier
// installation's other files around them.
class ImmutableFaults : public InstallFaults {
protected:
    void SetUp() override {
        InstallFaults::SetUp();
        box.harness.installDir = FaultFolder(L"readonly\\inst\\");
    }
    void TearDown() override {
        for (const wchar_t* name : {L"first.txt", L"after.txt", L"installlog.txt"})
            DeleteFileW((box.harness.installDir + name).c_str());
    }

    WorkerSandbox box;
};

TEST_F(ImmutableFaults, ImmutableTargetFileFailsBeforeAnyFileChanges) {
    const std::vector<TestFile> v2 = Version("v2", {L"conf\\", L"settings.ini", "new settings"});
    const std::wstring target = Target(box.harness, v2[1]);
    if (box.harness.installDir.empty() || !RefusesWriting(target))
        GTEST_SKIP() << "no immutable file (fault-folders.sh sets the flag as root)";
    const Contents before = InstallGood(box, {Version("v1", {})[0], Version("v1", {})[2]});

    Install(box, v2, drain);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_ACCESS_DENIED));
    EXPECT_TRUE(ContentsOf(box.harness.installDir) == before) << "the earlier installation changed";
    EXPECT_EQ(ReadBytes(target), "old settings");
}

TEST_F(ImmutableFaults, ImmutableTargetFolderFailsBeforeAnyFileChanges) {
    const std::vector<TestFile> v2 = Version("v2", {L"locked\\", L"inside.txt", "inside"});
    const std::wstring probe = box.harness.installDir + L"locked\\probe.txt";
    HANDLE created = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (created != INVALID_HANDLE_VALUE) {
        CloseHandle(created);
        DeleteFileW(probe.c_str());
    }
    if (box.harness.installDir.empty() || created != INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no immutable folder (fault-folders.sh sets the flag as root)";
    const Contents before = InstallGood(box, {Version("v1", {})[0], Version("v1", {})[2]});

    Install(box, v2, drain);
    const std::wstring target = Target(box.harness, v2[1]);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_ACCESS_DENIED));
    EXPECT_TRUE(ContentsOf(box.harness.installDir) == before) << "the earlier installation changed";
}

// The new files need more room than the volume has: found before writing.
TEST_F(InstallFaults, DiskTooSmallForTheNewFilesFailsBeforeAnyFileChanges) {
    const std::wstring disk = SmallDisk();
    if (disk.empty()) GTEST_SKIP() << "no size-limited folder (fault-folders.sh mounts a tmpfs as root)";
    WorkerSandbox box;
    box.harness.installDir = disk + L"\\inst\\";
    RemoveTree(disk + L"\\inst");
    const Contents before = InstallGood(box, Version("v1", {L"data\\", L"big.bin", NoiseContent(100000, 1)}));

    Install(box, Version("v2", {L"data\\", L"big.bin", NoiseContent(2 << 20, 2)}), drain);
    ExpectFailedState(kReportOpenTargetFailed, box.harness.installDir);
    ExpectLastLogLine(box.harness, WriteFailureLine(box.harness.installDir, ERROR_DISK_FULL));
    EXPECT_TRUE(ContentsOf(box.harness.installDir) == before) << "the earlier installation changed";
    RemoveTree(disk + L"\\inst");
}

// Installs `files` into disk\inst\ while something else fills the volume
// as soon as "big.bin" is being written; returns the run's result. The
// harness's log is closed and the filler gone when it returns.
int InstallWhileTheDiskFills(InstallHarness& h, const std::wstring& disk, const std::vector<TestFile>& files) {
    const std::wstring filler = disk + L"\\filler.bin";
    h.WritePackage(FinishTestPackage(BuildTestRecords(files)));
    h.sink.onReport = [&filler](const RecordedReport& report) {
        if (report.code == kReportProgress && report.text == L"big.bin") FillVolume(filler);
    };
    const int result = h.Run();
    h.installation.m_fileLog.Close();
    DeleteFileW(filler.c_str());
    return result;
}

// Something else fills the volume while a file is written: the file being
// written stays old, those before it are whole new ones, no temporary file
// is left.
TEST_F(InstallFaults, DiskFillingUpWhileWritingLeavesNoFileCutShort) {
    const std::wstring disk = SmallDisk();
    if (disk.empty()) GTEST_SKIP() << "no size-limited folder (fault-folders.sh mounts a tmpfs as root)";
    InstallHarness h;
    h.installDir = disk + L"\\inst\\";
    RemoveTree(disk + L"\\inst");
    const std::vector<TestFile> v1 = Version("v1", {L"data\\", L"big.bin", NoiseContent(200000, 1)});
    const std::vector<TestFile> v2 = Version("v2", {L"data\\", L"big.bin", NoiseContent(200000, 2)});
    h.WritePackage(FinishTestPackage(BuildTestRecords(v1)));
    ASSERT_EQ(h.Run(), 0);

    EXPECT_EQ(InstallWhileTheDiskFills(h, disk, v2), 1);
    const std::wstring target = Target(h, v2[1]);
    const std::vector<RecordedReport> failures = h.sink.Failures();
    ASSERT_EQ(failures.size(), 2u);  // the earlier installation's completion, then this failure
    EXPECT_EQ(failures[1].code, kReportOpenTargetFailed);
    EXPECT_EQ(failures[1].text, target);
    const std::vector<LogLine> log = h.RunLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, WriteFailureLine(target, ERROR_DISK_FULL));
    EXPECT_TRUE(ReadBytes(Target(h, v2[0])) == v2[0].content) << "written before the disk filled: whole and new";
    EXPECT_TRUE(ReadBytes(target) == v1[1].content) << "the file being written stays the old one";
    EXPECT_TRUE(ReadBytes(Target(h, v1[2])) == v1[2].content);
    EXPECT_EQ(ListEntries(h.installDir),
              (std::vector<std::wstring>{L"after.txt", L"data\\", L"data\\big.bin", L"first.txt", L"installlog.txt"}))
        << "no temporary file is left";
    RemoveTree(disk + L"\\inst");
}

// The same into an empty folder: a new file is written in place, and the
// one cut short by the full disk is removed, not left half-written.
TEST_F(InstallFaults, DiskFillingUpDuringAFirstInstallationLeavesNoHalfFile) {
    const std::wstring disk = SmallDisk();
    if (disk.empty()) GTEST_SKIP() << "no size-limited folder (fault-folders.sh mounts a tmpfs as root)";
    InstallHarness h;
    h.installDir = disk + L"\\inst\\";
    RemoveTree(disk + L"\\inst");
    const std::vector<TestFile> v1 = Version("v1", {L"data\\", L"big.bin", NoiseContent(200000, 1)});

    EXPECT_EQ(InstallWhileTheDiskFills(h, disk, v1), 1);
    const std::vector<LogLine> log = h.RunLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, WriteFailureLine(Target(h, v1[1]), ERROR_DISK_FULL));
    EXPECT_TRUE(ReadBytes(Target(h, v1[0])) == v1[0].content) << "written before the disk filled: whole";
    EXPECT_EQ(ListEntries(h.installDir), (std::vector<std::wstring>{L"data\\", L"first.txt", L"installlog.txt"}))
        << "neither the file cut short nor a temporary file is left";
    RemoveTree(disk + L"\\inst");
}

// Windows ignores the read-only attribute of a folder for creating files in
// it; Wine maps it to the Unix permissions, which bind only a non-root
// user. Either way the run ends cleanly: failed with its line and nothing
// written, or installed byte for byte.
TEST_F(InstallFaults, ReadOnlyAttributeOfAFolderFailsCleanlyOrInstallsCorrectly) {
    WorkerSandbox box;
    const std::vector<TestFile> files = Version("v1", {L"ro\\", L"inside.txt", "inside"});
    const std::wstring folder = box.harness.installDir + L"ro";
    CreateDirectoryW(box.harness.installDir.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_READONLY));

    Install(box, files, drain);
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::vector<DrainEvent> transitions = drain.Transitions();
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_FALSE(drain.AnythingAfterTheFirstTransition());
    if (transitions[0].kind == DrainEvent::kFailed) {
        printf("read-only folder attribute: the installation failed with %d\n", transitions[0].value);
        ExpectFailedState(kReportOpenTargetFailed, Target(box.harness, files[1]));
        ExpectLastLogLine(box.harness, OpenFailureLine(Target(box.harness, files[1]), ERROR_ACCESS_DENIED));
        for (const TestFile& file : files) EXPECT_FALSE(IsFile(Target(box.harness, file)));
    } else {
        printf("read-only folder attribute: the installation went through\n");
        for (const TestFile& file : files) EXPECT_TRUE(ReadBytes(Target(box.harness, file)) == file.content);
    }
}

}  // namespace
