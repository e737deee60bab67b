// Whether a program runs from a given full path: found under another letter
// case only, never under another form of the path or from another folder;
// the three path methods agree with each other.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "actions/DeviceMap.h"
#include "actions/ProcessControl.h"
#include "actions/ProcessList.h"
#include "actions/ProcessPath.h"
#include "base/OsVersion.h"
#include "tests/actions/TestFolder.h"
#include "tests/companions/CompanionProcess.h"

namespace {

// A folder with a non-ASCII letter: only ASCII letters fold.
const wchar_t* const kRunningFolder = L"Running \u00C4lpha";
const wchar_t* const kIdleFolder = L"Idle";
const wchar_t* const kProgram = L"SetupPrnX64.exe";

std::wstring Upper(std::wstring text) {
    for (wchar_t& unit : text)
        if (unit >= L'a' && unit <= L'z') unit -= L'a' - L'A';
    return text;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& unit : text)
        if (unit >= L'A' && unit <= L'Z') unit += L'a' - L'A';
    return text;
}

std::wstring Replace(std::wstring text, wchar_t from, wchar_t to) {
    for (wchar_t& unit : text)
        if (unit == from) unit = to;
    return text;
}

class ProcessControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TestFolder(L"processcontrol");
        s_runningPath = s_folder->CopyCompanion(kProgram, kRunningFolder);
        s_idlePath = s_folder->CopyCompanion(kProgram, kIdleFolder);
        // The stand-in sleeps for the milliseconds it is given.
        s_process = StartProgram(s_runningPath, L"120000");
    }

    static void TearDownTestSuite() {
        if (s_process) {
            TerminateProcess(s_process, 0);
            WaitForSingleObject(s_process, 10000);
            CloseHandle(s_process);
        }
        delete s_folder;
    }

    void SetUp() override { ASSERT_NE(s_process, nullptr) << "the stand-in could not be started"; }

    static DWORD RunningPid() { return GetProcessId(s_process); }

    static TestFolder* s_folder;
    static std::wstring s_runningPath;
    static std::wstring s_idlePath;
    static HANDLE s_process;
};

TestFolder* ProcessControlTest::s_folder = nullptr;
std::wstring ProcessControlTest::s_runningPath;
std::wstring ProcessControlTest::s_idlePath;
HANDLE ProcessControlTest::s_process = nullptr;

TEST_F(ProcessControlTest, FoundUnderItsPathInAnyLetterCaseWithEveryMethod) {
    // Windows 2000, XP, 7, and the version start-up could not read.
    const OsVersionInfo versions[] = {{5, 0, 2195}, {5, 1, 2600}, {6, 1, 7601}, {0, 0, 0}};
    const OsVersionInfo saved = OsVersion;
    for (const OsVersionInfo& version : versions) {
        OsVersion = version;
        EXPECT_TRUE(IsProcessRunning(s_runningPath.c_str())) << version.major << "." << version.minor;
        EXPECT_TRUE(IsProcessRunning(Upper(s_runningPath).c_str())) << version.major << "." << version.minor;
        EXPECT_TRUE(IsProcessRunning(Lower(s_runningPath).c_str())) << version.major << "." << version.minor;
        EXPECT_FALSE(IsProcessRunning(s_idlePath.c_str())) << version.major << "." << version.minor;
    }
    OsVersion = saved;
}

TEST_F(ProcessControlTest, OtherFormsOfThePathAreNotFound) {
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameW(s_runningPath.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_NE(std::wstring(shortPath), s_runningPath);

    wchar_t currentDir[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, currentDir);
    SetCurrentDirectoryW(s_folder->Path().c_str());
    const std::wstring relative = std::wstring(kRunningFolder) + L"\\" + kProgram;
    const std::wstring nonAsciiFolded = Replace(s_runningPath, L'\u00C4', L'\u00E4');

    const std::wstring forms[] = {
        shortPath,
        Replace(s_runningPath, L'\\', L'/'),
        relative,
        s_runningPath + L" ",
        nonAsciiFolded,
        std::wstring(kProgram),
        L"",
    };
    for (const std::wstring& form : forms) EXPECT_FALSE(IsProcessRunning(form.c_str())) << &form - forms;
    SetCurrentDirectoryW(currentDir);
}

TEST_F(ProcessControlTest, SameFileNameInAnotherFolderDoesNotCount) {
    EXPECT_FALSE(IsProcessRunning(s_idlePath.c_str()));
}

TEST_F(ProcessControlTest, ProcessListHoldsThisProcessAndTheStartedOne) {
    ProcessList processes;
    ASSERT_EQ(GetProcessList(processes), kProcessQueryOk);
    bool foundSelf = false;
    bool foundChild = false;
    for (ProcessList::CNode* node = processes.GetHeadNode(); node; node = node->pNext) {
        foundSelf |= node->data.th32ProcessID == GetCurrentProcessId();
        foundChild |= node->data.th32ProcessID == RunningPid();
    }
    EXPECT_TRUE(foundSelf);
    EXPECT_TRUE(foundChild);
}

TEST_F(ProcessControlTest, TheThreeMethodsGiveTheSamePath) {
    wchar_t byModule[kProcessPathUnits] = {};
    wchar_t byDevice[kProcessPathUnits] = {};
    wchar_t full[kProcessPathUnits] = {};
    ASSERT_EQ(GetProcessPathByModule(RunningPid(), byModule), kProcessQueryOk);
    ASSERT_EQ(GetProcessPathByDevice(byDevice, RunningPid()), kProcessQueryOk);
    ASSERT_EQ(GetProcessPathFull(RunningPid(), full), kProcessQueryOk);
    EXPECT_TRUE(SamePathIgnoringAsciiCase(byModule, s_runningPath.c_str()));
    EXPECT_TRUE(SamePathIgnoringAsciiCase(byDevice, s_runningPath.c_str()));
    EXPECT_TRUE(SamePathIgnoringAsciiCase(full, s_runningPath.c_str()));
}

TEST_F(ProcessControlTest, AnEndedProcessIsNoLongerFound) {
    const std::wstring path = s_folder->CopyCompanion(kProgram, L"Short");
    HANDLE process = StartProgram(path, L"0");
    ASSERT_NE(process, nullptr);
    ASSERT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
    CloseHandle(process);
    EXPECT_FALSE(IsProcessRunning(path.c_str()));
}

TEST(ProcessPathTest, AProcessThatDoesNotExistGivesNoPath) {
    // Process identifiers are multiples of four; this one is never in use.
    const DWORD noSuchPid = 0xFFFFFFF1u;
    wchar_t out[kProcessPathUnits] = {};
    EXPECT_EQ(GetProcessPathByModule(noSuchPid, out), kProcessQueryFailed);
    EXPECT_EQ(GetProcessPathByDevice(out, noSuchPid), kProcessQueryFailed);
    EXPECT_EQ(GetProcessPathFull(noSuchPid, out), kProcessQueryFailed);
    EXPECT_EQ(out[0], L'\0');
}

TEST(DeviceMapTest, DrivesOfThePrefixAreEnteredUnderTheirDevicePaths) {
    DeviceMap devices;
    BuildDeviceMap(devices);
    ASSERT_GT(devices.GetCount(), 0);
    bool foundC = false;
    VEPOSITION position = devices.GetStartPosition();
    while (position) {
        VEStringW device;
        VEStringW drive;
        devices.GetNextAssoc(position, device, drive);
        EXPECT_EQ(device.GetAt(device.GetLength() - 1), L'\\');
        EXPECT_EQ(drive.GetLength(), 2);
        foundC |= drive == L"C:";
    }
    EXPECT_TRUE(foundC);
}

TEST(DeviceMapTest, ADevicePathBecomesItsDriveForm) {
    DeviceMap devices;
    devices.SetAt(L"\\Device\\HarddiskVolume1\\", L"C:");
    devices.SetAt(L"\\Device\\HarddiskVolume10\\", L"E:");
    const struct {
        const wchar_t* device;
        const wchar_t* drive;  // null: no drive letter leads there
    } cases[] = {
        {L"\\Device\\HarddiskVolume1\\Program Files\\x.exe", L"C:\\Program Files\\x.exe"},
        {L"\\Device\\HarddiskVolume10\\x.exe", L"E:\\x.exe"},
        {L"\\Device\\HarddiskVolume2\\x.exe", nullptr},
        {L"\\device\\harddiskvolume1\\x.exe", nullptr},  // compared with case
        {L"\\Device\\Mup\\server\\share\\x.exe", nullptr},
        {L"\\Device\\HarddiskVolume1", nullptr},
    };
    for (const auto& c : cases) {
        VEStringW drivePath = L"untouched";
        EXPECT_EQ(DevicePathToDrivePath(devices, c.device, drivePath), c.drive != nullptr) << (&c - cases);
        EXPECT_TRUE(drivePath == (c.drive ? c.drive : L"untouched")) << (&c - cases);
    }
}

TEST(ProcessPathMethodTest, ChosenByKernelVersion) {
    const struct {
        DWORD major;
        DWORD minor;
        ProcessPathMethod method;
    } cases[] = {
        {5, 0, kPathByModule}, {5, 1, kPathByDevice}, {5, 2, kPathByDevice}, {5, 3, kPathFull},
        {6, 0, kPathFull},     {6, 1, kPathFull},     {10, 0, kPathFull},    {0, 0, kPathFull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseProcessPathMethod(c.major, c.minor), c.method) << c.major << "." << c.minor;
}

TEST(PathComparisonTest, FoldsAsciiLettersOnly) {
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
    } cases[] = {
        {L"D:\\Apps\\Client\\meetctrl.exe", L"d:\\apps\\client\\MEETCTRL.EXE", true},
        {L"C:\\x.exe", L"C:\\x.exe", true},
        {L"", L"", true},
        {L"C:\\\u00C4\\x.exe", L"C:\\\u00E4\\x.exe", false},
        {L"C:\\x.exe", L"C:/x.exe", false},
        {L"C:\\x.exe", L"C:\\x.exe ", false},
        {L"C:\\x.ex", L"C:\\x.exe", false},
        {L"C:\\[.exe", L"C:\\{.exe", false},  // differ by 0x20 but are not letters
        {L"C:\\@.exe", L"C:\\`.exe", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SamePathIgnoringAsciiCase(c.a, c.b), c.same) << (&c - cases);
        EXPECT_EQ(SamePathIgnoringAsciiCase(c.b, c.a), c.same) << (&c - cases);
    }
}

}  // namespace
