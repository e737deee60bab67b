#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

#include "app/ConfigText.h"
#include "app/InterfaceLanguage.h"
#include "app/Startup.h"
#include "base/ProductConfig.h"

namespace {

void FillConfigBytes(const char* text, unsigned char (&bytes)[kConfigTextSize]) {
    memset(bytes, 0, sizeof(bytes));
    memcpy(bytes, text, strlen(text) < sizeof(bytes) ? strlen(text) : sizeof(bytes));
}

ProductConfiguration Parse(const char* text) {
    unsigned char bytes[kConfigTextSize];
    FillConfigBytes(text, bytes);
    ProductConfiguration config;
    ParseConfigText(bytes, config);
    return config;
}

struct ConfigCase {
    const char* text;
    const wchar_t* publisher;
    const wchar_t* name;
    const wchar_t* code;
    const wchar_t* player;
    bool offerLaunch;
    const wchar_t* shortcut1Name;
    const wchar_t* clientShortcuts;
    const wchar_t* shortcut2Target;
};

TEST(ConfigText, FieldsAreSplitAtSemicolons) {
    const ConfigCase cases[] = {
        // ten fields, launch offered, client shortcuts, no extra shortcuts
        {"Pub;Prod;zq3100;Player;1;;;1;;", L"Pub", L"Prod", L"zq3100", L"Player", true, L"", L"1", L""},
        // fields from number 10 on have no effect
        {"P;N;C;0;0;S1;T1;1;S2;T2;extra;more", L"P", L"N", L"C", L"0", false, L"S1", L"1", L"T2"},
        // fewer fields: the missing ones are empty and field 4 counts as true
        {"P;N;C", L"P", L"N", L"C", L"", true, L"", L"", L""},
        {"P;N;C;Q;00", L"P", L"N", L"C", L"Q", true, L"", L"", L""},
        {"P;N;C;Q; 0", L"P", L"N", L"C", L"Q", true, L"", L"", L""},
        {"P;N;C;Q;no", L"P", L"N", L"C", L"Q", true, L"", L"", L""},
        // no ";" at all: the whole text is field 0
        {"OnlyOne", L"OnlyOne", L"", L"", L"", true, L"", L"", L""},
        // an empty text: everything empty, launch offered
        {"", L"", L"", L"", L"", true, L"", L"", L""},
        {";;;;;;;;;", L"", L"", L"", L"", true, L"", L"", L""},
    };
    for (const ConfigCase& c : cases) {
        const ProductConfiguration config = Parse(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.publisher, config.m_szPublisher);
        EXPECT_STREQ(c.name, config.m_szProductName);
        EXPECT_STREQ(c.code, config.m_szProductCode);
        EXPECT_STREQ(c.player, config.m_szPlayerName);
        EXPECT_EQ(c.offerLaunch, config.m_bOfferLaunch);
        EXPECT_STREQ(c.shortcut1Name, config.m_strShortcut1Name.c_str());
        EXPECT_STREQ(c.clientShortcuts, config.m_strClientShortcuts.c_str());
        EXPECT_STREQ(c.shortcut2Target, config.m_strShortcut2Target.c_str());
    }
}

TEST(ConfigText, LongFieldsAreCutTo255Characters) {
    std::string text = "Pub;" + std::string(300, 'n') + ";code";
    const ProductConfiguration config = Parse(text.c_str());
    EXPECT_EQ(255u, wcslen(config.m_szProductName));
    EXPECT_STREQ(L"code", config.m_szProductCode);
}

TEST(ConfigText, AFullTextWithoutTerminatorIsRead768BytesFar) {
    unsigned char bytes[kConfigTextSize];
    memset(bytes, 'x', sizeof(bytes));
    bytes[0] = ';';
    ProductConfiguration config;
    ParseConfigText(bytes, config);
    EXPECT_EQ(255u, wcslen(config.m_szProductName));
}

TEST(ConfigText, TextIsConvertedFromTheAnsiCodePage) {
    // "Caf\xe9" is U+00E9 in code page 1252; the test runs under en_US.
    if (GetACP() != 1252) GTEST_SKIP() << "needs code page 1252";
    const ProductConfiguration config = Parse("Caf\xe9;N;C");
    EXPECT_STREQ(L"Caf\x00e9", config.m_szPublisher);
}

TEST(Language, ChosenFromTheSystemDefault) {
    const struct {
        LANGID system;
        unsigned short index;
        LANGID thread;
    } cases[] = {{2052, 0, 2052}, {1028, 1, 1028}, {3076, 1, 3076},
                 {1033, 2, 1033}, {1031, 0, 2052}, {2057, 0, 2052}};
    for (const auto& c : cases) {
        const LanguageChoice choice = ChooseLanguage(c.system);
        EXPECT_EQ(c.index, choice.index) << c.system;
        EXPECT_EQ(c.thread, choice.threadLanguage) << c.system;
    }
}

// ---------------------------------------------------------------- the real stub

std::wstring WinePath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

struct DialogSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    DialogSearch* search = reinterpret_cast<DialogSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (pid != search->pid || wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// The setup dialog of a process, waiting for it to appear.
HWND WaitForDialog(const PROCESS_INFORMATION& process, DWORD timeoutMs) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(50)) {
        DialogSearch search = {process.dwProcessId, nullptr};
        EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    }
    return nullptr;
}

// The real installer stub with a configuration text and no files: it shows
// its dialog (a display is needed) until it is closed.
class RealStub : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        installer_ = std::wstring(dir) + L"startup_test_setup.exe";
        ASSERT_TRUE(CopyFileW(WinePath(SETUPSTUB_PATH).c_str(), installer_.c_str(), FALSE));
        const char text[] = "Pub;Prod;zq3100;Player;1;;;1;;";
        std::string tail(8, '\0');
        tail += text;
        tail.append(kConfigTextSize - strlen(text), '\0');
        tail += "AABBCCDD";
        HANDLE h = CreateFileW(installer_.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD done = 0;
        WriteFile(h, tail.data(), static_cast<DWORD>(tail.size()), &done, nullptr);
        CloseHandle(h);
    }
    void TearDown() override {
        for (PROCESS_INFORMATION& process : started_) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 99);
                WaitForSingleObject(process.hProcess, 10000);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        DeleteFileW(installer_.c_str());
    }

    PROCESS_INFORMATION Start() {
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        std::wstring command = L"\"" + installer_ + L"\"";
        if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            started_.push_back(pi);
        return pi;
    }

    std::wstring installer_;
    std::vector<PROCESS_INFORMATION> started_;
};

TEST_F(RealStub, ASecondCopyEndsAtOnceAndRestoresTheFirstOnesDialog) {
    const PROCESS_INFORMATION first = Start();
    ASSERT_NE(nullptr, first.hProcess);
    HWND dialog = WaitForDialog(first, 20000);
    DWORD firstCode = 0;
    GetExitCodeProcess(first.hProcess, &firstCode);
    ASSERT_NE(nullptr, dialog) << "the first copy shows no dialog; exit code " << firstCode;
    ShowWindow(dialog, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(dialog));

    const PROCESS_INFORMATION second = Start();
    ASSERT_NE(nullptr, second.hProcess);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second.hProcess, 10000)) << "the second copy still runs";
    DWORD code = 1;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(0u, code);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first.hProcess, 0)) << "the first copy should still run";
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsIconic(dialog)) << "the running copy's dialog was not brought back";

    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first.hProcess, 20000)) << "cancel did not end the first copy";
}

}  // namespace
