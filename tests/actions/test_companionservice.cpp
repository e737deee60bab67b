// The companion service through the actions: installed and started from the
// install directory, stopped and started only from the settled states, and
// an earlier installation's service removed, each with its log line.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CompanionService.h"
#include "actions/InstalledPath.h"
#include "actions/ProcessControl.h"
#include "actions/RegistryEntries.h"
#include "actions/ServiceControl.h"
#include "base/LangStrings.h"
#include "tests/actions/InstallLogReader.h"
#include "tests/actions/ProductConfigScope.h"
#include "tests/actions/RegistryTestValues.h"
#include "tests/actions/TestActionContext.h"
#include "tests/actions/TestFolder.h"
#include "tests/companions/CompanionProcess.h"
#include "tests/companions/CompanionTrace.h"

namespace {

const DWORD kSettleMs = 15000;

DWORD ServiceState() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? OpenServiceW(manager, kCompanionServiceName, SERVICE_QUERY_STATUS) : nullptr;
    SERVICE_STATUS status = {};
    const DWORD state = service && QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
    if (service) CloseServiceHandle(service);
    if (manager) CloseServiceHandle(manager);
    return state;
}

// Leaves no "meetctrl" service behind.
void RemoveService() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    SC_HANDLE service = manager ? OpenServiceW(manager, kCompanionServiceName, SERVICE_ALL_ACCESS) : nullptr;
    if (service) {
        SERVICE_STATUS status = {};
        for (DWORD waited = 0; waited < kSettleMs; waited += 50) {
            if (!QueryServiceStatus(service, &status) || status.dwCurrentState == SERVICE_STOPPED) break;
            if (status.dwCurrentState == SERVICE_RUNNING) ControlService(service, SERVICE_CONTROL_STOP, &status);
            Sleep(50);
        }
        DeleteService(service);
        CloseServiceHandle(service);
    }
    if (manager) CloseServiceHandle(manager);
}

std::string Line(unsigned short id, const wchar_t* suffix = L"") {
    return AnsiText(VEStringW(GetLangString(kLanguageSimplifiedChinese, id)) + suffix);
}

bool SamePath(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// The runs of `program` with their arguments, in start order.
std::vector<std::wstring> RunsOf(const std::wstring& program) {
    std::vector<std::wstring> arguments;
    for (const CompanionRun& run : CompanionTrace::ReadRuns())
        if (SamePath(run.imagePath, program)) arguments.push_back(run.arguments);
    return arguments;
}

class CompanionServiceTest : public ::testing::Test {
protected:
    CompanionServiceTest()
        : m_folder(L"service"), m_appPath(HKEY_LOCAL_MACHINE, kAppPathKey, kAppPathValue) {
        RemoveService();
        CompanionTrace::Clear();
        m_appPath.RemoveKey();
        ProductConfig.m_nLanguage = kLanguageSimplifiedChinese;
        m_dir = m_folder / L"install\\";
        m_program = m_folder.CopyCompanion(L"meetctrl.exe", L"install");
        m_context.OpenInstallDir(m_dir);
    }

    ~CompanionServiceTest() override {
        RemoveService();
        CompanionTrace::Clear();
    }

    std::vector<std::string> Log() const { return InstallLogMessages(m_dir); }

    ProductConfigScope m_scope;
    TestFolder m_folder;
    RegistryValueKeeper m_appPath;
    std::wstring m_dir;
    std::wstring m_program;
    TestActionContext m_context;
};

TEST_F(CompanionServiceTest, RegServiceInstallsAndStartsTheService) {
    RegService(m_context);

    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(Log(), (std::vector<std::string>{Line(kIdsServiceRegistered), Line(kIdsServiceStarted, L":meectrl")}));
    EXPECT_EQ(RunsOf(m_program), (std::vector<std::wstring>{L"/install", L""}));
    EXPECT_TRUE(SamePath(CompanionTrace::ReadText(CompanionTrace::kServiceKey, L"ImagePath"), m_program));
}

TEST_F(CompanionServiceTest, StartsOnlyWhenStoppedStopsOnlyWhenRunning) {
    RegService(m_context);
    ASSERT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    const size_t before = Log().size();

    StartCompanionService(m_context);  // already running: left alone
    StopCompanionService(m_context);
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_STOPPED));
    StopCompanionService(m_context);  // already stopped: left alone
    StartCompanionService(m_context);
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));

    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_EQ(log[before], Line(kIdsServiceStopped, L":meectrl"));
    EXPECT_EQ(log[before + 1], Line(kIdsServiceStarted, L":meectrl"));
    EXPECT_EQ(CompanionTrace::ReadNumber(CompanionTrace::kServiceKey, L"Starts", 0), 2u);
    EXPECT_EQ(CompanionTrace::ReadNumber(CompanionTrace::kServiceKey, L"Stops", 0), 1u);
}

TEST_F(CompanionServiceTest, WithoutTheServiceNothingIsLogged) {
    StartCompanionService(m_context);
    StopCompanionService(m_context);
    EXPECT_TRUE(Log().empty());
}

TEST_F(CompanionServiceTest, WithoutAnEarlierInstallationTheServiceIsOnlyStopped) {
    RegService(m_context);
    ASSERT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    const size_t before = Log().size();

    UnregOldService(m_context);

    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_STOPPED));
    const std::vector<std::string> log = Log();
    EXPECT_EQ(std::vector<std::string>(log.begin() + before, log.end()),
              std::vector<std::string>{Line(kIdsServiceStopped, L":meectrl")});
    EXPECT_EQ(RunsOf(m_program), (std::vector<std::wstring>{L"/install", L""}));
}

TEST_F(CompanionServiceTest, AnEarlierInstallationsServiceAndPrinterProgramAreRemoved) {
    const std::wstring oldDir = m_folder / L"old\\";
    const std::wstring oldProgram = m_folder.CopyCompanion(L"meetctrl.exe", L"old");
    const std::wstring oldPrinter = m_folder.CopyCompanion(L"PrnHelper.exe", L"old");
    ProgramOutcome installed = RunProgram(oldProgram, L"/install", kSettleMs);
    ASSERT_TRUE(installed.ended && installed.exitCode == 0);
    StartCompanionService(m_context);
    ASSERT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    RegAppPath(oldDir.c_str());
    const size_t before = Log().size();

    UnregOldService(m_context);

    EXPECT_EQ(ServiceState(), 0u) << "the service is still there";
    EXPECT_FALSE(IsProcessRunning(oldProgram.c_str()));
    const std::vector<std::string> log = Log();
    EXPECT_EQ(std::vector<std::string>(log.begin() + before, log.end()),
              (std::vector<std::string>{Line(kIdsServiceStopped, L":meectrl"), Line(kIdsServiceDeleted, L"meetctrl")}));
    EXPECT_EQ(RunsOf(oldProgram), (std::vector<std::wstring>{L"/install", L"", L"/uninstall"}));
    EXPECT_EQ(RunsOf(oldPrinter), std::vector<std::wstring>{L"uninstall"});
}

TEST_F(CompanionServiceTest, AnEarlierInstallationWithoutItsFilesOnlyLeavesTheLogLine) {
    // The directory is stored without its final "\"; one is put in between.
    RegAppPath((m_folder / L"gone").c_str());

    UnregOldService(m_context);

    EXPECT_EQ(Log(), std::vector<std::string>{Line(kIdsServiceDeleted, L"meetctrl")});
    EXPECT_TRUE(CompanionTrace::ReadRuns().empty());
}

}  // namespace
