// Faults during an installation, each run as the dialog runs it (worker
// thread, report queue, drain): a full disk (a 1 MiB tmpfs as the install
// directory), read-only target files and folders, and a target file held
// open without sharing by another process. Each must end in the failed
// state: exactly one failure reaches the drain's failed transition and no
// finished one, the failure's line is the last of the install log, the
// files written before it are byte-identical, and the file in the way is
// unchanged. (test_extraction checks the same write failure through
// /dev/full and a target held by the test's own process, with the reports
// taken straight from the sink.)
//
// fault-folders.sh prepares, as root, the folders that refuse writes: the
// tmpfs and, because Wine run as root writes files whatever their
// read-only attribute, an immutable file and folder. The read-only
// attribute itself is tested where the platform honours it (not as root).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "package/InstallSink.h"
#include "tests/package/InstallHarness.h"
#include "tests/package/TestPackageWriter.h"
#include "tests/robustness/WorkerRun.h"

namespace {

const DWORD kRunTimeoutMs = 120000;
const ULONGLONG kSmallDiskLimit = 4ull << 20;

std::wstring Target(const InstallHarness& h, const TestFile& file) {
    return h.installDir + file.relativePath + file.fileName;
}

class InstallFaults : public ::testing::Test {
protected:
    void SetUp() override { ProductConfig.m_nLanguage = kLanguageEnglish; }

    // Runs the package of `files` into box.harness.installDir. A worker
    // that does not end would use the sandbox after the test: the process
    // ends at once then.
    void Install(WorkerSandbox& box, const std::vector<TestFile>& files) {
        box.harness.WritePackage(FinishTestPackage(BuildTestRecords(files)));
        DWORD elapsed = 0;
        if (!RunWorkerAndDrain(box, drain, kRunTimeoutMs, elapsed)) {
            printf("the install worker did not end within %lu ms\n", static_cast<unsigned long>(kRunTimeoutMs));
            fflush(stdout);
            ExitProcess(3);
        }
        box.harness.installation.m_fileLog.Close();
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

std::vector<TestFile> FilesAround(const TestFile& middle) {
    return {{L"", L"first.txt", TextContent(20000, 1)}, middle, {L"", L"after.txt", "after"}};
}

std::wstring OpenFailureLine(const std::wstring& target, int error) {
    return GetLangString(0, kIdsFileOpenFailed) + target + L"  errcode=" + std::to_wstring(error);
}

std::wstring FaultFolder(const wchar_t* name) {
    const char* folder = getenv("VE_FAULT_FOLDERS");
    return folder ? UnixToWinePath(folder) + L"\\" + name : std::wstring();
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

// A fresh run in a prepared install directory: leftovers of earlier runs go.
void ClearInstallDir(const std::wstring& installDir, const std::vector<TestFile>& files) {
    for (const TestFile& file : files) DeleteFileW((installDir + file.relativePath + file.fileName).c_str());
    DeleteFileW((installDir + L"installlog.txt").c_str());
}

TEST_F(InstallFaults, FullDiskEndsFailedWithTheWriteErrorAndKeepsWhatWasWritten) {
    const std::wstring disk = FaultFolder(L"smalldisk");
    ULARGE_INTEGER total = {};
    if (disk.empty() || !GetDiskFreeSpaceExW((disk + L"\\").c_str(), nullptr, &total, nullptr) ||
        total.QuadPart > kSmallDiskLimit)
        GTEST_SKIP() << "no size-limited folder (fault-folders.sh mounts a tmpfs as root)";
    WorkerSandbox box;
    box.harness.installDir = disk + L"\\inst\\";
    RemoveTree(disk + L"\\inst");
    const std::vector<TestFile> files = FilesAround({L"data\\", L"big.bin", NoiseContent(2 << 20, 2)});

    Install(box, files);
    const std::wstring target = Target(box.harness, files[1]);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, L"file write failed " + target + L"  errcode=112");
    EXPECT_TRUE(ReadBytes(Target(box.harness, files[0])) == files[0].content);
    const std::string written = ReadBytes(target);
    EXPECT_LT(written.size(), files[1].content.size());
    EXPECT_TRUE(files[1].content.compare(0, written.size(), written) == 0) << "what was written is a true prefix";
    EXPECT_FALSE(IsFile(Target(box.harness, files[2])));
    RemoveTree(disk + L"\\inst");
}

TEST_F(InstallFaults, ReadOnlyTargetFileEndsFailedWithAccessDeniedAndStaysUnchanged) {
    WorkerSandbox box;
    const std::vector<TestFile> files = FilesAround({L"conf\\", L"settings.ini", "new settings"});
    const std::wstring target = Target(box.harness, files[1]);
    CreateDirectoryW(box.harness.installDir.c_str(), nullptr);
    CreateDirectoryW((box.harness.installDir + L"conf").c_str(), nullptr);
    WriteBytes(target, "old settings");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    if (!RefusesWriting(target))
        GTEST_SKIP() << "this platform writes read-only files (Wine run as root); the immutable file stands in";

    Install(box, files);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_ACCESS_DENIED));
    EXPECT_TRUE(ReadBytes(Target(box.harness, files[0])) == files[0].content);
    EXPECT_EQ(ReadBytes(target), "old settings");
    EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(IsFile(Target(box.harness, files[2])));
}

TEST_F(InstallFaults, ImmutableTargetFileEndsFailedWithAccessDeniedAndStaysUnchanged) {
    WorkerSandbox box;
    box.harness.installDir = FaultFolder(L"readonly\\inst\\");
    const std::vector<TestFile> files = FilesAround({L"conf\\", L"settings.ini", "new settings"});
    const std::wstring target = Target(box.harness, files[1]);
    if (box.harness.installDir.empty() || !RefusesWriting(target))
        GTEST_SKIP() << "no immutable file (fault-folders.sh sets the flag as root)";
    ClearInstallDir(box.harness.installDir, files);

    Install(box, files);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_ACCESS_DENIED));
    EXPECT_TRUE(ReadBytes(Target(box.harness, files[0])) == files[0].content);
    EXPECT_EQ(ReadBytes(target), "old settings");
    EXPECT_FALSE(IsFile(Target(box.harness, files[2])));
    ClearInstallDir(box.harness.installDir, {files[0], files[2]});
}

TEST_F(InstallFaults, ImmutableTargetFolderEndsFailedWithAccessDeniedAndStaysEmpty) {
    WorkerSandbox box;
    box.harness.installDir = FaultFolder(L"readonly\\inst\\");
    const std::vector<TestFile> files = FilesAround({L"locked\\", L"inside.txt", "inside"});
    const std::wstring probe = box.harness.installDir + L"locked\\probe.txt";
    HANDLE created = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (created != INVALID_HANDLE_VALUE) {
        CloseHandle(created);
        DeleteFileW(probe.c_str());
    }
    if (box.harness.installDir.empty() || created != INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no immutable folder (fault-folders.sh sets the flag as root)";
    ClearInstallDir(box.harness.installDir, {files[0], files[2]});

    Install(box, files);
    const std::wstring target = Target(box.harness, files[1]);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_ACCESS_DENIED));
    EXPECT_TRUE(ReadBytes(Target(box.harness, files[0])) == files[0].content);
    EXPECT_FALSE(IsFile(target));
    EXPECT_FALSE(IsFile(Target(box.harness, files[2])));
    ClearInstallDir(box.harness.installDir, {files[0], files[2]});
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

TEST_F(InstallFaults, TargetHeldByAnotherProcessEndsFailedWithSharingViolationAndStaysUnchanged) {
    WorkerSandbox box;
    const std::vector<TestFile> files = FilesAround({L"bin\\", L"busy.dll", "new dll"});
    const std::wstring target = Target(box.harness, files[1]);
    CreateDirectoryW(box.harness.installDir.c_str(), nullptr);
    CreateDirectoryW((box.harness.installDir + L"bin").c_str(), nullptr);
    WriteBytes(target, "old dll");
    FileHolder holder(target);
    ASSERT_TRUE(holder.WaitUntilHeld()) << "the holder program did not take the file";

    Install(box, files);
    EXPECT_EQ(holder.Release(), 0u);
    ExpectFailedState(kReportOpenTargetFailed, target);
    ExpectLastLogLine(box.harness, OpenFailureLine(target, ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(ReadBytes(Target(box.harness, files[0])) == files[0].content);
    EXPECT_EQ(ReadBytes(target), "old dll");
    EXPECT_FALSE(IsFile(Target(box.harness, files[2])));
}

// Windows ignores the read-only attribute of a folder for creating files in
// it; Wine maps it to the Unix permissions, which bind only a non-root
// user. Either way the run ends cleanly: failed with its line and the
// earlier file intact, or installed byte for byte.
TEST_F(InstallFaults, ReadOnlyAttributeOfAFolderFailsCleanlyOrInstallsCorrectly) {
    WorkerSandbox box;
    const std::vector<TestFile> files = FilesAround({L"ro\\", L"inside.txt", "inside"});
    const std::wstring folder = box.harness.installDir + L"ro";
    CreateDirectoryW(box.harness.installDir.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_READONLY));

    Install(box, files);
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::vector<DrainEvent> transitions = drain.Transitions();
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_FALSE(drain.AnythingAfterTheFirstTransition());
    EXPECT_TRUE(ReadBytes(Target(box.harness, files[0])) == files[0].content);
    if (transitions[0].kind == DrainEvent::kFailed) {
        printf("read-only folder attribute: the installation failed with %d\n", transitions[0].value);
        ExpectFailedState(kReportOpenTargetFailed, Target(box.harness, files[1]));
        ExpectLastLogLine(box.harness, OpenFailureLine(Target(box.harness, files[1]), ERROR_ACCESS_DENIED));
        EXPECT_FALSE(IsFile(Target(box.harness, files[1])));
    } else {
        printf("read-only folder attribute: the installation went through\n");
        for (const TestFile& file : files) EXPECT_TRUE(ReadBytes(Target(box.harness, file)) == file.content);
    }
}

}  // namespace
