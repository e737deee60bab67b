// The stand-in companions do what the installer's tests rely on: the service
// program installs, runs, stops and removes a real service; the programs note
// their runs and end; the components register; the libraries load.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/companions/CompanionFiles.h"
#include "tests/companions/CompanionProcess.h"
#include "tests/companions/CompanionTrace.h"
#include "tests/companions/FakePrinters.h"
#include "tests/companions/ProgramArguments.h"

namespace {

// Upper limits for one companion run and for one service state change; the service loops below
// poll every 50 ms.
const DWORD kProgramTimeoutMs = 20000;
const DWORD kServiceTimeoutMs = 15000;
const wchar_t* const kService = L"meetctrl";

// Paths compare without regard to case, as Windows file names do; arguments elsewhere compare
// exactly.
bool SamePath(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

class ScHandle {
public:
    explicit ScHandle(SC_HANDLE h = nullptr) : m_h(h) {}
    ~ScHandle() {
        if (m_h) CloseServiceHandle(m_h);
    }
    ScHandle(const ScHandle&) = delete;
    ScHandle& operator=(const ScHandle&) = delete;
    SC_HANDLE Get() const { return m_h; }

private:
    SC_HANDLE m_h;
};

SC_HANDLE OpenManager() { return OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS); }

SC_HANDLE OpenMeetCtrl(SC_HANDLE manager) { return OpenServiceW(manager, kService, SERVICE_ALL_ACCESS); }

// 0 marks a failed query, which no real service state uses, so callers read it as "no service".
DWORD QueryState(SC_HANDLE service) {
    SERVICE_STATUS status = {};
    return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
}

// After the polling ends, one last check still counts a state reached in the final interval.
bool WaitForState(SC_HANDLE service, DWORD wanted) {
    for (DWORD waited = 0; waited < kServiceTimeoutMs; waited += 50) {
        if (QueryState(service) == wanted) return true;
        Sleep(50);
    }
    return QueryState(service) == wanted;
}

// Returns on a settled state, on a failed query or after kServiceTimeoutMs, without saying which;
// callers query the state again themselves.
void WaitWhilePending(SC_HANDLE service) {
    for (DWORD waited = 0; waited < kServiceTimeoutMs; waited += 50) {
        DWORD state = QueryState(service);
        if (state == 0 || state == SERVICE_RUNNING || state == SERVICE_STOPPED) return;
        Sleep(50);
    }
}

bool ServiceExists() {
    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    return service.Get() != nullptr;
}

// Leaves no "meetctrl" service behind, whatever a test did.
void RemoveServiceIfPresent() {
    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    if (!service.Get()) return;
    // HandleControl refuses a stop unless the service is RUNNING, so a pending service is first
    // left to settle; only a running one is then stopped.
    WaitWhilePending(service.Get());
    if (QueryState(service.Get()) == SERVICE_RUNNING) {
        SERVICE_STATUS status = {};
        ControlService(service.Get(), SERVICE_CONTROL_STOP, &status);
        WaitForState(service.Get(), SERVICE_STOPPED);
    }
    DeleteService(service.Get());
}

std::wstring MeetCtrlPath() { return CompanionPath(L"meetctrl.exe"); }

ProgramOutcome RunCompanion(const wchar_t* fileName, const std::wstring& arguments) {
    return RunProgram(CompanionPath(fileName), arguments, kProgramTimeoutMs);
}

// An ASSERT here only leaves this helper, and the calling test goes on; the exit code is compared
// only when the process ended.
void ExpectRunEndsWith(int exitCode, const ProgramOutcome& outcome) {
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(static_cast<DWORD>(exitCode), outcome.exitCode);
}

// Searches the whole trace, so any entry with that path and exactly those arguments matches,
// whatever its position.
bool HasRun(const std::wstring& imagePath, const std::wstring& arguments) {
    for (const CompanionRun& run : CompanionTrace::ReadRuns()) {
        if (SamePath(run.imagePath, imagePath) && run.arguments == arguments) return true;
    }
    return false;
}

DWORD ServiceCount(const wchar_t* name) { return CompanionTrace::ReadNumber(CompanionTrace::kServiceKey, name, 0); }

// A fresh folder under the temporary directory, removed with its files.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* name) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + name + L"\\";
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~ScratchFolder() {
        // Only the files CopyIn placed are deleted; RemoveDirectoryW then works only if nothing
        // else is left in the folder.
        for (const std::wstring& file : m_files) DeleteFileW(file.c_str());
        RemoveDirectoryW(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring CopyIn(const wchar_t* companion) {
        std::wstring target = m_path + companion;
        // FALSE lets the copy overwrite a file left over from an earlier run; the target is
        // remembered even if the copy fails.
        CopyFileW(CompanionPath(companion).c_str(), target.c_str(), FALSE);
        m_files.push_back(target);
        return target;
    }

private:
    std::wstring m_path;
    std::vector<std::wstring> m_files;
};

class CompanionsTest : public ::testing::Test {
protected:
    // Each test starts and ends with no service and no trace, so counts and run lists hold only
    // what that test caused.
    void SetUp() override {
        RemoveServiceIfPresent();
        CompanionTrace::Clear();
    }
    void TearDown() override {
        RemoveServiceIfPresent();
        CompanionTrace::Clear();
    }
};

// ---- the service program

class MeetCtrlTest : public CompanionsTest {};

TEST_F(MeetCtrlTest, InstallRegistersDemandStartServiceOfItsOwnFile) {
    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/install"));

    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    ASSERT_NE(nullptr, service.Get());
    // 8192 bytes hold the fixed structure and the strings it points to; too small a buffer would
    // make the query fail.
    std::vector<BYTE> buffer(8192);
    QUERY_SERVICE_CONFIGW* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    DWORD needed = 0;
    ASSERT_TRUE(QueryServiceConfigW(service.Get(), config, static_cast<DWORD>(buffer.size()), &needed));
    // The manager keeps the binary path with the quotes that InstallMeetCtrlService put around it.
    EXPECT_TRUE(SamePath(L"\"" + MeetCtrlPath() + L"\"", config->lpBinaryPathName)) << config->lpBinaryPathName;
    // The mask keeps the process type and drops higher flag bits such as
    // SERVICE_INTERACTIVE_PROCESS.
    EXPECT_EQ(static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS), config->dwServiceType & 0xFF);
    EXPECT_EQ(static_cast<DWORD>(SERVICE_DEMAND_START), config->dwStartType);
    EXPECT_STREQ(L"meetctrl", config->lpDisplayName);
    EXPECT_EQ(static_cast<DWORD>(SERVICE_STOPPED), QueryState(service.Get()));
    EXPECT_TRUE(HasRun(MeetCtrlPath(), L"/install"));
}

TEST_F(MeetCtrlTest, ServiceManagerStartsAndStopsIt) {
    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/install"));
    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    ASSERT_NE(nullptr, service.Get());

    ASSERT_TRUE(StartServiceW(service.Get(), 0, nullptr));
    ASSERT_TRUE(WaitForState(service.Get(), SERVICE_RUNNING));
    EXPECT_EQ(1u, ServiceCount(L"Starts"));
    EXPECT_EQ(0u, ServiceCount(L"Stops"));
    EXPECT_TRUE(SamePath(MeetCtrlPath(), CompanionTrace::ReadText(CompanionTrace::kServiceKey, L"ImagePath")));
    // Started by the manager, the program notes its run with empty arguments.
    EXPECT_TRUE(HasRun(MeetCtrlPath(), L""));

    SERVICE_STATUS status = {};
    ASSERT_TRUE(ControlService(service.Get(), SERVICE_CONTROL_STOP, &status));
    ASSERT_TRUE(WaitForState(service.Get(), SERVICE_STOPPED));
    EXPECT_EQ(1u, ServiceCount(L"Stops"));

    // A second start after the stop shows that the counts carry on rising: Starts becomes 2.
    ASSERT_TRUE(StartServiceW(service.Get(), 0, nullptr));
    ASSERT_TRUE(WaitForState(service.Get(), SERVICE_RUNNING));
    EXPECT_EQ(2u, ServiceCount(L"Starts"));
}

TEST_F(MeetCtrlTest, StartDelaySettingKeepsServicePendingFirst) {
    // The 4000 ms delay keeps the service in START_PENDING past StartServiceW's return, so the
    // first query sees that state and Starts is still 0.
    CompanionTrace::WriteNumber(CompanionTrace::kSettingsKey, L"ServiceStartDelayMs", 4000);
    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/install"));
    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    ASSERT_NE(nullptr, service.Get());

    ASSERT_TRUE(StartServiceW(service.Get(), 0, nullptr));
    EXPECT_EQ(static_cast<DWORD>(SERVICE_START_PENDING), QueryState(service.Get()));
    EXPECT_EQ(0u, ServiceCount(L"Starts"));
    ASSERT_TRUE(WaitForState(service.Get(), SERVICE_RUNNING));
    EXPECT_EQ(1u, ServiceCount(L"Starts"));
}

TEST_F(MeetCtrlTest, UninstallStopsRunningServiceAndDeletesIt) {
    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/install"));
    {
        ScHandle manager(OpenManager());
        ScHandle service(OpenMeetCtrl(manager.Get()));
        ASSERT_TRUE(StartServiceW(service.Get(), 0, nullptr));
        ASSERT_TRUE(WaitForState(service.Get(), SERVICE_RUNNING));
    }

    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/uninstall"));
    // Stops is 1 because the uninstaller's stop made the service count it before reporting
    // STOPPED.
    EXPECT_EQ(1u, ServiceCount(L"Stops"));
    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    EXPECT_EQ(nullptr, service.Get());
    EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_DOES_NOT_EXIST), GetLastError());
}

TEST_F(MeetCtrlTest, UninstallWithoutServiceSucceeds) {
    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/uninstall"));
    EXPECT_FALSE(ServiceExists());
    EXPECT_TRUE(HasRun(MeetCtrlPath(), L"/uninstall"));
}

TEST_F(MeetCtrlTest, InstallFromAnotherFolderRepointsExistingService) {
    // The folder name has spaces, so the first install also exercises the quoted binary path.
    ScratchFolder folder(L"ve meetctrl other");
    std::wstring other = folder.CopyIn(L"meetctrl.exe");
    ExpectRunEndsWith(0, RunProgram(other, L"/install", kProgramTimeoutMs));
    // The second install finds the service already there and must point it at the companions
    // folder; the ImagePath written by the started service shows which file ran.
    ExpectRunEndsWith(0, RunCompanion(L"meetctrl.exe", L"/install"));

    ScHandle manager(OpenManager());
    ScHandle service(OpenMeetCtrl(manager.Get()));
    ASSERT_NE(nullptr, service.Get());
    ASSERT_TRUE(StartServiceW(service.Get(), 0, nullptr));
    ASSERT_TRUE(WaitForState(service.Get(), SERVICE_RUNNING));
    EXPECT_TRUE(SamePath(MeetCtrlPath(), CompanionTrace::ReadText(CompanionTrace::kServiceKey, L"ImagePath")));
    EXPECT_TRUE(HasRun(other, L"/install"));
}

TEST_F(MeetCtrlTest, WithoutArgumentsOutsideServiceManagerEndsAtOnce) {
    // Outside the manager with no arguments the dispatcher call fails: exit code 2, no service and
    // no start counted.
    ExpectRunEndsWith(2, RunCompanion(L"meetctrl.exe", L""));
    EXPECT_FALSE(ServiceExists());
    EXPECT_EQ(0u, ServiceCount(L"Starts"));
}

// ---- the programs

class ProgramsTest : public CompanionsTest {};

TEST_F(ProgramsTest, PrnHelperNotesItsCommandAndEnds) {
    const struct {
        const wchar_t* arguments;
        int exitCode;
    } cases[] = {{L"install", 0}, {L"uninstall", 0}, {L"INSTALL", 0}, {L"", 1}, {L"repair", 1}};
    // Case does not matter to the command, and an empty or unknown one exits with 1; each start is
    // still noted, because the run is recorded before the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectRunEndsWith(c.exitCode, RunCompanion(L"PrnHelper.exe", c.arguments));
        EXPECT_TRUE(HasRun(CompanionPath(L"PrnHelper.exe"), c.arguments));
    }
    // No PrnHelperDefaultPrinter setting exists here, so install never tried to change the
    // default.
    EXPECT_FALSE(CompanionTrace::HasValue(CompanionTrace::kPrinterKey, L"SetDefault"));
}

// Lower bounds only: a program cannot end before it has done its work.
TEST_F(ProgramsTest, WorkingProgramsTakeTheirTime) {
    // 1500 ms replaces the 300 ms default and gives the timing check a clear margin.
    CompanionTrace::WriteNumber(CompanionTrace::kSettingsKey, L"PrnHelperWorkMs", 1500);
    const struct {
        const wchar_t* program;
        const wchar_t* arguments;
        ULONGLONG minimumMs;
    } cases[] = {{L"PrnHelper.exe", L"install", 1500}, {L"SetupPrnX64.exe", L"2000", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ULONGLONG start = GetTickCount64();
        ExpectRunEndsWith(0, RunCompanion(c.program, c.arguments));
        EXPECT_GE(GetTickCount64() - start, c.minimumMs);
        EXPECT_TRUE(HasRun(CompanionPath(c.program), c.arguments));
    }
}

TEST_F(ProgramsTest, PrnHelperInstallMakesRequestedPrinterTheDefault) {
    FakePrinters printers;
    // When it goes out of scope, FakePrinters removes both printers and restores the user's
    // default entry.
    printers.Add(L"VETest Office");
    printers.Add(L"VETest Virtual");
    ASSERT_TRUE(SetDefaultPrinterW(L"VETest Office"));
    ASSERT_EQ(L"VETest Office", FakePrinters::DefaultPrinter());
    CompanionTrace::WriteText(CompanionTrace::kSettingsKey, L"PrnHelperDefaultPrinter", L"VETest Virtual");

    // Uninstall must leave the default alone even though the setting names another printer.
    ExpectRunEndsWith(0, RunCompanion(L"PrnHelper.exe", L"uninstall"));
    EXPECT_EQ(L"VETest Office", FakePrinters::DefaultPrinter());

    ExpectRunEndsWith(0, RunCompanion(L"PrnHelper.exe", L"install"));
    EXPECT_EQ(L"VETest Virtual", FakePrinters::DefaultPrinter());
    EXPECT_EQ(L"VETest Virtual", CompanionTrace::ReadText(CompanionTrace::kPrinterKey, L"SetDefault"));
    EXPECT_EQ(1u, CompanionTrace::ReadNumber(CompanionTrace::kPrinterKey, L"SetDefaultResult", 0));
}

TEST_F(ProgramsTest, PrnHelperNotesRefusedPrinter) {
    FakePrinters printers;
    // With no printers added the spooler refuses the name; the fallback of 1 makes a 0 read back
    // prove the result was written.
    CompanionTrace::WriteText(CompanionTrace::kSettingsKey, L"PrnHelperDefaultPrinter", L"VETest Missing");
    ExpectRunEndsWith(0, RunCompanion(L"PrnHelper.exe", L"install"));
    EXPECT_EQ(0u, CompanionTrace::ReadNumber(CompanionTrace::kPrinterKey, L"SetDefaultResult", 1));
}

TEST_F(ProgramsTest, StandInsNoteTheirPathAndArguments) {
    const wchar_t* programs[] = {L"vemeet.exe", L"Uninstall.exe", L"zqplayer.exe", L"vozararoza.exe"};
    for (const wchar_t* program : programs) {
        SCOPED_TRACE(program);
        // The inner quoted part must be noted exactly as passed, quotes included.
        ExpectRunEndsWith(0, RunCompanion(program, L"--from test \"quoted arg\""));
        std::vector<CompanionRun> runs = CompanionTrace::ReadRuns();
        ASSERT_FALSE(runs.empty());
        // Programs run one after another, so runs.back() is the one just started.
        EXPECT_TRUE(SamePath(CompanionPath(program), runs.back().imagePath)) << runs.back().imagePath;
        EXPECT_EQ(L"--from test \"quoted arg\"", runs.back().arguments);
    }
    EXPECT_EQ(4u, CompanionTrace::ReadRuns().size());
}

TEST_F(ProgramsTest, StandInInFolderWithSpacesNotesItsPath) {
    ScratchFolder folder(L"ve stand in");
    std::wstring copy = folder.CopyIn(L"vemeet.exe");
    // The quoted program token with spaces must be skipped whole, with the path noted intact and
    // no stray arguments.
    ExpectRunEndsWith(0, RunProgram(copy, L"", kProgramTimeoutMs));
    EXPECT_TRUE(HasRun(copy, L""));
}

TEST_F(ProgramsTest, SimultaneousRunsAreAllNoted) {
    // All six start before any is waited for, so their trace writes can overlap; each distinct
    // argument must appear, and the count must be exactly six, which a lost update of Count would
    // break.
    const int kRuns = 6;
    std::vector<HANDLE> processes;
    for (int i = 0; i < kRuns; ++i) {
        HANDLE process = StartProgram(CompanionPath(L"zqplayer.exe"), std::to_wstring(i));
        ASSERT_NE(nullptr, process);
        processes.push_back(process);
    }
    for (HANDLE process : processes) {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kProgramTimeoutMs));
        CloseHandle(process);
    }
    for (int i = 0; i < kRuns; ++i) EXPECT_TRUE(HasRun(CompanionPath(L"zqplayer.exe"), std::to_wstring(i)));
    EXPECT_EQ(static_cast<size_t>(kRuns), CompanionTrace::ReadRuns().size());
}

TEST(ProgramArgumentsTest, TakesWhatFollowsTheProgramToken) {
    // The cases cover a quoted path with and without a blank before the argument, trailing blanks,
    // no arguments, an unclosed quote, a quoted inner argument and an empty line.
    const struct {
        const wchar_t* commandLine;
        const wchar_t* arguments;
    } cases[] = {
        {L"\"C:\\Program Files\\App\\meetctrl.exe\" /install", L"/install"},
        {L"\"C:\\Program Files\\App\\meetctrl.exe\"/install", L"/install"},
        {L"C:\\App\\PrnHelper.exe   uninstall  ", L"uninstall"},
        {L"C:\\App\\vemeet.exe", L""},
        {L"\"C:\\App\\vemeet.exe\"", L""},
        {L"\"C:\\App\\vemeet.exe", L""},
        {L"vemeet.exe a \"b c\"", L"a \"b c\""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.arguments, ProgramArguments(c.commandLine)) << c.commandLine;
    }
    // A null command line gives an empty result instead of being read.
    EXPECT_EQ(L"", ProgramArguments(nullptr));
}

// ---- the libraries

class ComponentTest : public CompanionsTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(ComponentTest, RegistrationNotesItsOwnPath) {
    const wchar_t* fileName = GetParam();
    HMODULE module = LoadLibraryW(CompanionPath(fileName).c_str());
    ASSERT_NE(nullptr, module);
    typedef HRESULT(__stdcall * RegisterFn)();
    // The export is found by name and called as a registration tool would; the library was loaded
    // from the companions folder, so the noted path must be that file.
    RegisterFn registerServer =
        reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
    ASSERT_NE(nullptr, registerServer);
    EXPECT_EQ(S_OK, registerServer());
    FreeLibrary(module);

    std::wstring noted = CompanionTrace::ReadText(CompanionTrace::kRegisteredKey, fileName);
    EXPECT_TRUE(SamePath(CompanionPath(fileName), noted)) << noted;
}

// Both components are built from ComServerDll.cpp, so one test body covers each of them.
INSTANTIATE_TEST_SUITE_P(Components, ComponentTest, ::testing::Values(L"scrcap.dll", L"vazuzavez.dll"));

TEST_F(CompanionsTest, LibrariesLoadWithTheirExports) {
    const struct {
        const wchar_t* fileName;
        const char* exportName;
        bool hasRegistration;
    } cases[] = {
        {L"noregister.dll", "NoRegisterVersion", false},
        {L"libEasyRTMPClient.dll", "StreamClientVersion", false},
        {L"libEasyRTSPClient.dll", "StreamClientVersion", false},
        {L"scrcap.dll", "DllRegisterServer", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        HMODULE module = LoadLibraryW(CompanionPath(c.fileName).c_str());
        ASSERT_NE(nullptr, module);
        EXPECT_NE(nullptr, GetProcAddress(module, c.exportName));
        // Of these libraries only scrcap.dll may export DllRegisterServer; the others must load
        // without it.
        EXPECT_EQ(c.hasRegistration, GetProcAddress(module, "DllRegisterServer") != nullptr);
        FreeLibrary(module);
    }
}

}  // namespace
