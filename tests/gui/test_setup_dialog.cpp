// The real installer driven through its dialog: every state (ready,
// installing, finished, failed), the ways of closing and which of them are
// refused while installing, the drawn buttons, browsing, the launch of the
// installed client and the single running copy. Captions are checked in the
// system's language; ctest runs this under several.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wchar.h>

#include <string>
#include <vector>

#include "app/InterfaceLanguage.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "resources/resource.h"
#include "tests/companions/CompanionTrace.h"
#include "tests/gui/InstallerRun.h"
#include "tests/gui/RealMouse.h"
#include "tests/gui/WindowScreenshot.h"

namespace {

const DWORD kInstallTimeoutMs = 180000;
const DWORD kExitTimeoutMs = 30000;
// How long a refused close is given to take effect (it must not).
const DWORD kSettleMs = 700;
// Keeps the installing state long enough for the refused closes.
const DWORD kSlowPrinterProgramMs = 5000;
const int kDrawnButtonSize = 26;
const int kDrawnButtonGap = 3;

const wchar_t kAppPathKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vemeet.exe";

std::wstring WinePath(const std::string& unixPath) {
    std::wstring path = L"Z:";
    for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

unsigned short SystemLanguage() {
    return ChooseLanguage(GetSystemDefaultLangID()).index;
}

std::wstring Text(unsigned short id) {
    return GetLangString(SystemLanguage(), id);
}

std::wstring LanguageTag() {
    switch (SystemLanguage()) {
    case kLanguageTraditionalChinese: return L"zh_TW";
    case kLanguageEnglish: return L"en";
    default: return L"zh_CN";
    }
}

std::wstring Installer(const wchar_t* kind) {
    return WinePath(GUI_INSTALLER_DIR) + L"\\setup_" + kind + L".exe";
}

void RemoveTree(const std::wstring& path) {
    std::wstring from = path;
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&operation);
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetAppPath(const wchar_t* path) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kAppPathKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                             &key, nullptr));
    RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                   static_cast<DWORD>((wcslen(path) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

class SetupDialog : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(FileExists(Installer(L"launch")))
            << "no GUI installers: build the host tree's vepack first (./test.sh does)";
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        std::string name = info->name();
        dir_ = std::wstring(temp) + L"ve_gui\\" + LanguageTag() + L"_" + std::wstring(name.begin(), name.end());
        RemoveTree(dir_);
        // A clean slate: no earlier installation, no trace, the pointer away.
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kAppPathKey);
        CompanionTrace::Clear();
        SetCursorPos(1279, 1023);
    }

    void StartReady(const wchar_t* kind = L"launch") {
        ASSERT_TRUE(run_.Start(Installer(kind)));
        ASSERT_NE(nullptr, run_.WaitForDialog()) << "no setup dialog; exit code " << run_.ExitCode();
        ASSERT_TRUE(run_.WaitForText(IDOK, Text(kIdsInstallNow), 10000));
    }

    // Ready with the install directory set to this test's own.
    void StartReadyIn(const std::wstring& dir, const wchar_t* kind = L"launch") {
        ASSERT_NO_FATAL_FAILURE(StartReady(kind));
        run_.SetText(IDC_PATH_EDIT, dir);
        ASSERT_EQ(dir, run_.Text(IDC_PATH_EDIT));
    }

    std::wstring Installing() const { return Text(kIdsInstalling) + L"..."; }

    // Starts the installation and waits until the dialog shows it.
    void Install() {
        run_.PostCommand(IDOK);
        ASSERT_TRUE(run_.WaitForText(IDOK, Installing(), 30000)) << "caption " << Narrow(run_.Text(IDOK));
    }

    // Waits for the end of the installation; the caption then.
    std::wstring WaitForOutcome() {
        return run_.WaitForTextChange(IDOK, Installing(), kInstallTimeoutMs);
    }

    void ExpectEndsWithin(DWORD timeoutMs, const char* what) {
        DWORD code = 0;
        EXPECT_TRUE(run_.WaitForExit(timeoutMs, &code)) << what << ": the installer still runs";
    }

    void ExpectStillInstalling(const char* what) {
        Sleep(kSettleMs);
        EXPECT_TRUE(run_.IsRunning()) << what << " ended the installer";
        EXPECT_TRUE(IsWindow(run_.Dialog())) << what << " closed the dialog";
        EXPECT_EQ(Installing(), run_.Text(IDOK)) << what << ": no longer installing, the check proves nothing";
    }

    void Screenshot(const wchar_t* state) {
        CreateDirectoryW(WinePath(GUI_SCREENSHOT_DIR).c_str(), nullptr);
        const std::wstring path = WinePath(GUI_SCREENSHOT_DIR) + L"\\" + state + L"_" + LanguageTag() + L".png";
        // Let pending paints reach the screen first.
        Sleep(300);
        EXPECT_TRUE(SaveWindowScreenshot(run_.Dialog(), path)) << Narrow(path);
    }

    POINT DrawnCloseCenter() const {
        const RECT client = run_.ClientRect();
        return POINT{client.right - kDrawnButtonGap - kDrawnButtonSize / 2, kDrawnButtonGap + 12};
    }

    POINT DrawnMinimizeCenter() const {
        POINT point = DrawnCloseCenter();
        point.x -= kDrawnButtonSize;
        return point;
    }

    POINT ToScreen(POINT client) const {
        ClientToScreen(run_.Dialog(), &client);
        return client;
    }

    POINT ControlCenter(int id) const {
        const RECT rect = run_.ChildRect(id);
        return ToScreen(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }

    static std::string Narrow(const std::wstring& text) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string out(size > 0 ? size - 1 : 0, '\0');
        if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
        return out;
    }

    std::wstring dir_;
    InstallerRun run_;
};

// ------------------------------------------------------------------- ready

TEST_F(SetupDialog, ReadyStateShowsTheTextsAndTheDefaultDirectory) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    EXPECT_EQ(Text(kIdsWindowTitle), run_.Title());
    EXPECT_EQ(Text(kIdsInstallNow), run_.Text(IDOK));
    EXPECT_EQ(Text(kIdsChooseDirectory), run_.Text(IDC_BROWSE));
    EXPECT_EQ(Text(kIdsInstallPath), run_.Text(IDC_PATH_LABEL));
    EXPECT_TRUE(run_.IsVisible(IDOK));
    EXPECT_TRUE(run_.IsEnabled(IDOK));
    EXPECT_FALSE(run_.IsVisible(IDC_LAUNCH));
    EXPECT_FALSE(run_.IsVisible(IDC_CUSTOM));

    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(std::wstring(1, windows[0]) + L":\\Program Files (x86)\\zq3100\\", run_.Text(IDC_PATH_EDIT));

    const std::wstring disk = run_.Text(IDC_DISK_INFO);
    const std::wstring capacity = Text(kIdsDiskCapacity) + L"\xFF1A";
    EXPECT_EQ(0u, disk.find(capacity)) << Narrow(disk);
    EXPECT_NE(std::wstring::npos, disk.find(L"    " + Text(kIdsFreeSpace) + L"\xFF1A")) << Narrow(disk);
    Screenshot(L"ready");

    run_.PostCommand(IDCANCEL);
    ExpectEndsWithin(kExitTimeoutMs, "cancel in the ready state");
}

TEST_F(SetupDialog, LayoutCentresTheInstallButtonAndFitsTheRest) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    const RECT client = run_.ClientRect();
    const RECT install = run_.ChildRect(IDOK);
    EXPECT_EQ((client.right - (install.right - install.left)) / 2, install.left);

    const RECT progress = run_.ChildRect(IDC_PROGRESS);
    EXPECT_EQ(80, progress.left);
    EXPECT_EQ(client.right - 80, progress.right);
    EXPECT_EQ(install.top + 5, progress.top);
    EXPECT_EQ(3, progress.bottom - progress.top);

    const RECT browse = run_.ChildRect(IDC_BROWSE);
    const RECT edit = run_.ChildRect(IDC_PATH_EDIT);
    EXPECT_EQ(browse.left + 1, edit.right);
    EXPECT_EQ(browse.top, edit.top);
    EXPECT_EQ(browse.bottom, edit.bottom);

    const LONG style = GetWindowLongW(run_.Dialog(), GWL_STYLE);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
}

TEST_F(SetupDialog, ProposesAnEarlierInstallationAndCreatesItsDirectory) {
    const std::wstring earlier = dir_ + L"\\earlier\\";
    SetAppPath(earlier.c_str());
    ASSERT_NO_FATAL_FAILURE(StartReady());
    EXPECT_EQ(earlier, run_.Text(IDC_PATH_EDIT));
    EXPECT_TRUE(DirectoryExists(earlier));
}

TEST_F(SetupDialog, IgnoresAnEarlierInstallationPathWithoutADirectory) {
    SetAppPath(L"\\zq3100");
    ASSERT_NO_FATAL_FAILURE(StartReady());
    EXPECT_NE(std::wstring::npos, run_.Text(IDC_PATH_EDIT).find(L":\\Program Files (x86)\\zq3100\\"));
}

TEST_F(SetupDialog, ClosesInTheReadyStateEveryWay) {
    const struct {
        const char* name;
        int way;
    } ways[] = {{"drawn close button", 0}, {"system menu Close", 1}, {"Alt+F4", 2}, {"Escape", 3}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        InstallerRun run;
        ASSERT_TRUE(run.Start(Installer(L"launch")));
        ASSERT_NE(nullptr, run.WaitForDialog());
        ASSERT_TRUE(run.WaitForText(IDOK, Text(kIdsInstallNow), 10000));
        switch (w.way) {
        case 0: {
            const RECT client = run.ClientRect();
            run.PostClick(POINT{client.right - kDrawnButtonGap - kDrawnButtonSize / 2, kDrawnButtonGap + 12});
            break;
        }
        case 1: run.PostMessageToDialog(WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case 2: run.PostMessageToDialog(WM_SYSKEYDOWN, VK_F4, 0x20000001); break;
        case 3: run.PostMessageToDialog(WM_KEYDOWN, VK_ESCAPE, 0x00010001); break;
        }
        DWORD code = 0;
        EXPECT_TRUE(run.WaitForExit(kExitTimeoutMs, &code)) << "still running";
    }
}

TEST_F(SetupDialog, MinimiseButtonMinimisesTheWindow) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    run_.PostClick(DrawnMinimizeCenter());
    const DWORD start = GetTickCount();
    while (!IsIconic(run_.Dialog()) && GetTickCount() - start < 10000) Sleep(50);
    EXPECT_TRUE(IsIconic(run_.Dialog()));
    ShowWindow(run_.Dialog(), SW_RESTORE);
    EXPECT_TRUE(run_.IsRunning());
}

TEST_F(SetupDialog, ASecondCopyEndsAtOnceAndLeavesTheFirst) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    InstallerRun second;
    ASSERT_TRUE(second.Start(Installer(L"launch")));
    DWORD code = 1;
    EXPECT_TRUE(second.WaitForExit(kExitTimeoutMs, &code)) << "the second copy still runs";
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(run_.IsRunning());
    EXPECT_TRUE(IsWindowVisible(run_.Dialog()));
    EXPECT_EQ(Text(kIdsInstallNow), run_.Text(IDOK));
    run_.PostClick(DrawnCloseCenter());
    ExpectEndsWithin(kExitTimeoutMs, "drawn close button");
}

TEST_F(SetupDialog, DraggingOutsideTheDrawnButtonsMovesTheWindow) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    RECT before = {};
    GetWindowRect(run_.Dialog(), &before);
    const POINT from = ToScreen(POINT{300, 150});
    MouseDrag(from, POINT{from.x + 60, from.y + 40});
    RECT after = before;
    for (DWORD start = GetTickCount(); after.left == before.left && GetTickCount() - start < 5000; Sleep(50))
        GetWindowRect(run_.Dialog(), &after);
    EXPECT_EQ(before.left + 60, after.left);
    EXPECT_EQ(before.top + 40, after.top);
    EXPECT_EQ(before.right - before.left, after.right - after.left);
    EXPECT_EQ(Text(kIdsInstallNow), run_.Text(IDOK));
}

TEST_F(SetupDialog, ThePointerClosesTheDialogThroughTheDrawnCloseButton) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    MouseClick(ToScreen(DrawnCloseCenter()));
    ExpectEndsWithin(kExitTimeoutMs, "a click on the drawn close button");
}

// ---------------------------------------------------------------- browsing

TEST_F(SetupDialog, BrowsingAppendsTheProductCodeToTheChosenFolder) {
    const std::wstring folder = dir_ + L"\\chosen";
    ASSERT_TRUE(SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr) == ERROR_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(StartReadyIn(folder));
    run_.PostCommand(IDC_BROWSE);
    HWND browser = nullptr;
    for (DWORD start = GetTickCount(); !browser && GetTickCount() - start < 20000; Sleep(100))
        browser = FindProcessDialog(run_.ProcessId(), run_.Dialog());
    ASSERT_NE(nullptr, browser) << "no folder browser";
    Sleep(500);
    // The browser opened on the edit's folder: accept it.
    PostMessageW(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(browser, IDOK)));
    EXPECT_TRUE(run_.WaitForText(IDC_PATH_EDIT, folder + L"\\zq3100", 10000))
        << Narrow(run_.Text(IDC_PATH_EDIT));
    EXPECT_EQ(0u, run_.Text(IDC_DISK_INFO).find(Text(kIdsDiskCapacity)));
}

// --------------------------------------------------------- installing, end

TEST_F(SetupDialog, InstallsAndLaunchesTheClient) {
    ASSERT_NO_FATAL_FAILURE(StartReadyIn(dir_));
    ASSERT_NO_FATAL_FAILURE(Install());
    EXPECT_FALSE(run_.IsVisible(IDOK));
    EXPECT_FALSE(run_.IsEnabled(IDC_PATH_EDIT));
    EXPECT_FALSE(run_.IsEnabled(IDC_BROWSE));
    EXPECT_FALSE(run_.IsEnabled(IDC_DISK_INFO));
    EXPECT_FALSE(run_.IsEnabled(IDC_PATH_LABEL));
    Screenshot(L"installing");

    ASSERT_EQ(Text(kIdsInstallFinished), WaitForOutcome());
    EXPECT_TRUE(FileExists(dir_ + L"\\vemeet.exe"));
    EXPECT_TRUE(FileExists(dir_ + L"\\data\\part4.bin"));
    EXPECT_TRUE(run_.IsVisible(IDOK));
    EXPECT_FALSE(run_.IsEnabled(IDOK)) << "with a launch offered the install button rests";
    for (int id : {IDC_PATH_EDIT, IDC_BROWSE, IDC_PATH_LABEL, IDC_DISK_INFO, IDC_PROGRESS})
        EXPECT_FALSE(run_.IsVisible(id)) << id;
    ASSERT_TRUE(run_.IsVisible(IDC_LAUNCH));
    EXPECT_EQ(Text(kIdsRunProgram), run_.Text(IDC_LAUNCH));
    const RECT install = run_.ChildRect(IDOK);
    const RECT launch = run_.ChildRect(IDC_LAUNCH);
    EXPECT_EQ(install.bottom + 10, launch.top);
    EXPECT_EQ(install.left, launch.left);
    EXPECT_EQ(install.right - install.left, launch.right - launch.left);
    EXPECT_EQ(install.bottom - install.top, launch.bottom - launch.top);
    Screenshot(L"finished");

    CompanionTrace::Clear();
    run_.PostCommand(IDC_LAUNCH);
    ExpectEndsWithin(kExitTimeoutMs, "launch");
    std::vector<CompanionRun> runs;
    for (DWORD start = GetTickCount(); runs.empty() && GetTickCount() - start < 10000; Sleep(100))
        runs = CompanionTrace::ReadRuns();
    ASSERT_EQ(1u, runs.size()) << "the client was not started";
    EXPECT_TRUE(SameText(dir_ + L"\\vemeet.exe", runs[0].imagePath)) << Narrow(runs[0].imagePath);
    EXPECT_EQ(L"", runs[0].arguments);
}

// What a person does: one click to install, one to start the client.
TEST_F(SetupDialog, TwoClicksInstallAndStartTheClient) {
    ASSERT_NO_FATAL_FAILURE(StartReadyIn(dir_));
    MouseClick(ControlCenter(IDOK));
    ASSERT_TRUE(run_.WaitForText(IDOK, Installing(), 30000)) << Narrow(run_.Text(IDOK));
    ASSERT_EQ(Text(kIdsInstallFinished), WaitForOutcome());
    CompanionTrace::Clear();
    MouseClick(ControlCenter(IDC_LAUNCH));
    ExpectEndsWithin(kExitTimeoutMs, "a click on the launch button");
    std::vector<CompanionRun> runs;
    for (DWORD start = GetTickCount(); runs.empty() && GetTickCount() - start < 10000; Sleep(100))
        runs = CompanionTrace::ReadRuns();
    ASSERT_EQ(1u, runs.size()) << "the client was not started";
    EXPECT_TRUE(SameText(dir_ + L"\\vemeet.exe", runs[0].imagePath)) << Narrow(runs[0].imagePath);
}

TEST_F(SetupDialog, WithoutALaunchOfferTheInstallButtonEndsTheDialog) {
    ASSERT_NO_FATAL_FAILURE(StartReadyIn(dir_ + L"\\", L"nolaunch"));
    ASSERT_NO_FATAL_FAILURE(Install());
    ASSERT_EQ(Text(kIdsInstallFinished), WaitForOutcome());
    EXPECT_TRUE(run_.IsEnabled(IDOK));
    EXPECT_FALSE(run_.IsVisible(IDC_LAUNCH));
    run_.PostCommand(IDOK);
    ExpectEndsWithin(kExitTimeoutMs, "install button in the finished state");
    for (const CompanionRun& started : CompanionTrace::ReadRuns())
        EXPECT_FALSE(SameText(dir_ + L"\\vemeet.exe", started.imagePath)) << "the client was started";
}

TEST_F(SetupDialog, ADirectoryThatCannotBeMadeFails) {
    ASSERT_TRUE(SHCreateDirectoryExW(nullptr, dir_.c_str(), nullptr) == ERROR_SUCCESS);
    const std::wstring blocker = dir_ + L"\\file";
    HANDLE file = CreateFileW(blocker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    ASSERT_NO_FATAL_FAILURE(StartReadyIn(blocker + L"\\sub"));
    run_.PostCommand(IDOK);
    const std::wstring outcome = run_.WaitForTextChange(IDOK, Text(kIdsInstallNow), 30000);
    const std::wstring end = outcome == Installing() ? WaitForOutcome() : outcome;
    ASSERT_EQ(Text(kIdsInstallFailed), end);
    EXPECT_TRUE(run_.IsVisible(IDOK));
    EXPECT_TRUE(run_.IsEnabled(IDOK));
    EXPECT_FALSE(run_.IsVisible(IDC_PROGRESS));
    EXPECT_FALSE(run_.IsEnabled(IDC_PATH_EDIT)) << "stays disabled after a failure";
    Screenshot(L"failed");
    run_.PostCommand(IDOK);
    ExpectEndsWithin(kExitTimeoutMs, "install button in the failed state");
}

TEST_F(SetupDialog, EveryWayOfClosingIsRefusedWhileInstalling) {
    CompanionTrace::WriteNumber(CompanionTrace::kSettingsKey, L"PrnHelperWorkMs", kSlowPrinterProgramMs);
    ASSERT_NO_FATAL_FAILURE(StartReadyIn(dir_));
    ASSERT_NO_FATAL_FAILURE(Install());

    run_.PostMessageToDialog(WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectStillInstalling("system menu Close");
    run_.PostMessageToDialog(WM_SYSKEYDOWN, VK_F4, 0x20000001);
    ExpectStillInstalling("Alt+F4");
    run_.PostClick(DrawnCloseCenter());
    ExpectStillInstalling("drawn close button");
    run_.PostMessageToDialog(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ExpectStillInstalling("Escape");
    run_.PostCommand(IDCANCEL);
    ExpectStillInstalling("cancel command");
    run_.PostMessageToDialog(WM_CLOSE, 0, 0);
    ExpectStillInstalling("WM_CLOSE");

    // Minimising works in every state.
    run_.PostClick(DrawnMinimizeCenter());
    Sleep(kSettleMs);
    EXPECT_TRUE(IsIconic(run_.Dialog()));
    ShowWindow(run_.Dialog(), SW_RESTORE);

    ASSERT_EQ(Text(kIdsInstallFinished), WaitForOutcome());
    CompanionTrace::WriteNumber(CompanionTrace::kSettingsKey, L"PrnHelperWorkMs", 300);
    // Once finished, the drawn close button works again.
    run_.PostClick(DrawnCloseCenter());
    ExpectEndsWithin(kExitTimeoutMs, "drawn close button after the installation");
}

}  // namespace
