// The user's default printer kept across the printer program: remembered
// before, set again after the printer programs have ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/DefaultPrinter.h"
#include "actions/PrinterPrograms.h"
#include "actions/ProcessControl.h"
#include "base/LangStrings.h"
#include "tests/actions/InstallLogReader.h"
#include "tests/actions/ProductConfigScope.h"
#include "tests/actions/SystemBitness.h"
#include "tests/actions/TestActionContext.h"
#include "tests/actions/TestFolder.h"
#include "tests/companions/CompanionProcess.h"
#include "tests/companions/CompanionTrace.h"
#include "tests/companions/FakePrinters.h"

namespace {

std::string Text(unsigned short id) { return AnsiText(GetLangString(kLanguageEnglish, id)); }

bool SamePath(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

class DefaultPrinterTest : public ::testing::Test {
protected:
    DefaultPrinterTest() : m_folder(L"printer") {
        CompanionTrace::Clear();
        ProductConfig.m_nLanguage = kLanguageEnglish;
        m_dir = m_folder / L"install\\";
        m_helper = m_folder.CopyCompanion(L"PrnHelper.exe", L"install");
        m_setup64 = m_folder.CopyCompanion(L"SetupPrnX64.exe", L"install");
        m_context.OpenInstallDir(m_dir);
    }

    ~DefaultPrinterTest() override { CompanionTrace::Clear(); }

    std::vector<std::string> Log() const { return InstallLogMessages(m_dir); }

    ProductConfigScope m_scope;
    TestFolder m_folder;
    std::wstring m_dir;
    std::wstring m_helper;
    std::wstring m_setup64;
    TestActionContext m_context;
};

TEST_F(DefaultPrinterTest, WithoutADefaultPrinterNothingIsRememberedOrSet) {
    ASSERT_EQ(FakePrinters::DefaultPrinter(), L"") << "the prefix has a default printer";
    GetSystemDefaultPrinter(m_context);
    EXPECT_TRUE(m_context.defaultPrinter.IsEmpty());

    // The wait for the 64-bit printer setup still happens.
    HANDLE setup = StartProgram(m_setup64, L"1500");
    ASSERT_NE(setup, nullptr);
    while (!IsProcessRunning(m_setup64.c_str()) && WaitForSingleObject(setup, 20) == WAIT_TIMEOUT) {
    }
    RestoreDefaultPrinter(m_context);
    EXPECT_EQ(WaitForSingleObject(setup, 0), WAIT_OBJECT_0) << "returned while the setup still ran";
    CloseHandle(setup);

    EXPECT_EQ(FakePrinters::DefaultPrinter(), L"");
    EXPECT_TRUE(Log().empty());
}

TEST_F(DefaultPrinterTest, ThePrinterProgramsChoiceIsUndoneAfterItEnds) {
    FakePrinters printers;
    printers.Add(L"VETest Office");
    printers.Add(L"VETest New");
    ASSERT_TRUE(SetDefaultPrinterW(L"VETest Office"));
    CompanionTrace::WriteText(CompanionTrace::kSettingsKey, L"PrnHelperDefaultPrinter", L"VETest New");

    GetSystemDefaultPrinter(m_context);
    EXPECT_EQ(std::wstring(m_context.defaultPrinter), L"VETest Office");
    InstallPrinterProgram(m_context);
    EXPECT_FALSE(IsProcessRunning(m_helper.c_str()));
    ASSERT_EQ(FakePrinters::DefaultPrinter(), L"VETest New");
    RestoreDefaultPrinter(m_context);

    EXPECT_EQ(FakePrinters::DefaultPrinter(), L"VETest Office");
    const std::vector<CompanionRun> runs = CompanionTrace::ReadRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(SamePath(runs[0].imagePath, m_helper));
    EXPECT_EQ(runs[0].arguments, L"install");
    EXPECT_EQ(Log(), (std::vector<std::string>{Text(kIdsGetDefaultPrinter) + ":VETest Office",
                                               Text(kIdsSetDefaultPrinter) + ":VETest Office" + Text(kIdsSuccess)}));
}

// A 64-bit process that runs until its standard input closes: the system's
// own 64-bit "find.exe", copied into the install directory under the name of
// the 64-bit printer setup.
class Native64BitProgram {
public:
    explicit Native64BitProgram(const std::wstring& path) {
        if (!CopyFileW((NativeSystemFolder() + L"find.exe").c_str(), path.c_str(), FALSE)) return;
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        HANDLE read = nullptr;
        if (!CreatePipe(&read, &m_input, &inherit, 0)) return;
        SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = read;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = L"\"" + path + L"\" \"never found\"";
        PROCESS_INFORMATION info = {};
        if (CreateProcessW(path.c_str(), &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                           &startup, &info)) {
            CloseHandle(info.hThread);
            m_process = info.hProcess;
        }
        CloseHandle(read);
    }
    ~Native64BitProgram() {
        EndInput();
        if (m_process) {
            WaitForSingleObject(m_process, 5000);
            CloseHandle(m_process);
        }
    }
    Native64BitProgram(const Native64BitProgram&) = delete;
    Native64BitProgram& operator=(const Native64BitProgram&) = delete;

    HANDLE Process() const { return m_process; }
    bool Is64Bit() const {
        BOOL wow64 = TRUE;
        return m_process && IsWow64Process(m_process, &wow64) && !wow64;
    }
    // Closing its input ends the program.
    void EndInput() {
        if (m_input) CloseHandle(m_input);
        m_input = nullptr;
    }

private:
    HANDLE m_input = nullptr;
    HANDLE m_process = nullptr;
};

DWORD WINAPI EndInputLater(void* program) {
    Sleep(1500);
    static_cast<Native64BitProgram*>(program)->EndInput();
    return 0;
}

// On 64-bit Windows the printer setup is a 64-bit program: the 32-bit
// installer must see it running from the install directory (its image path
// read across the bitness) and wait for its end.
TEST_F(DefaultPrinterTest, ARunning64BitPrinterSetupIsWaitedFor) {
    if (!RunsUnderWow64()) GTEST_SKIP() << "a 32-bit system runs no 64-bit program";
    const std::wstring setup = m_dir + L"SetupPrnX64.exe";
    DeleteFileW(m_setup64.c_str());
    Native64BitProgram program(setup);
    ASSERT_NE(program.Process(), nullptr) << "cannot start a copy of the 64-bit find.exe";
    ASSERT_TRUE(program.Is64Bit());
    ASSERT_EQ(WaitForSingleObject(program.Process(), 300), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(IsProcessRunning(setup.c_str())) << "the 64-bit process is not seen";

    HANDLE ender = CreateThread(nullptr, 0, EndInputLater, &program, 0, nullptr);
    ASSERT_NE(ender, nullptr);
    const DWORD start = GetTickCount();
    RestoreDefaultPrinter(m_context);
    const DWORD waited = GetTickCount() - start;
    EXPECT_EQ(WaitForSingleObject(program.Process(), 0), WAIT_OBJECT_0) << "returned while the setup still ran";
    EXPECT_GE(waited, 1000u);
    EXPECT_LT(waited, 12400u);
    WaitForSingleObject(ender, INFINITE);
    CloseHandle(ender);
}

TEST_F(DefaultPrinterTest, APrinterThatIsGoneIsLoggedAsFailure) {
    m_context.defaultPrinter = L"VETest Gone";
    RestoreDefaultPrinter(m_context);
    EXPECT_EQ(Log(), std::vector<std::string>{Text(kIdsSetDefaultPrinter) + ":VETest Gone" + Text(kIdsFail)});
}

TEST_F(DefaultPrinterTest, UninstallingRunsThePrinterProgramOfTheGivenDirectory) {
    UninstallPrinterProgram(m_dir.c_str());
    EXPECT_FALSE(IsProcessRunning(m_helper.c_str()));
    const std::vector<CompanionRun> runs = CompanionTrace::ReadRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(SamePath(runs[0].imagePath, m_helper));
    EXPECT_EQ(runs[0].arguments, L"uninstall");
}

}  // namespace
