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
