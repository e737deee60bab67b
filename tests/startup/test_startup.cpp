#include <gtest/gtest.h>

#include <string.h>
#include <string>

#include "app/ProductConfig.h"
#include "app/Startup.h"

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
    void TearDown() override { DeleteFileW(installer_.c_str()); }

    // Starts the installer with its standard output on a pipe.
    HANDLE Start(const wchar_t* holdMs, HANDLE* output) {
        SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
        HANDLE readEnd, writeEnd;
        CreatePipe(&readEnd, &writeEnd, &sa, 0);
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        SetEnvironmentVariableW(L"VE_STUB_HOLD_MS", holdMs);
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = writeEnd;
        si.hStdError = writeEnd;
        PROCESS_INFORMATION pi = {};
        std::wstring command = L"\"" + installer_ + L"\"";
        BOOL ok = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
        CloseHandle(writeEnd);
        SetEnvironmentVariableW(L"VE_STUB_HOLD_MS", nullptr);
        if (!ok) {
            CloseHandle(readEnd);
            return nullptr;
        }
        CloseHandle(pi.hThread);
        *output = readEnd;
        return pi.hProcess;
    }

    static std::string ReadAll(HANDLE pipe) {
        std::string text;
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0) text.append(buffer, got);
        CloseHandle(pipe);
        return text;
    }

    std::wstring installer_;
};

// Wine gives a child the parent's system language: ctest runs this test once
// under each language of interest.
TEST_F(RealStub, ReadsItsOwnConfigurationAndChoosesTheLanguage) {
    HANDLE output = nullptr;
    HANDLE process = Start(nullptr, &output);
    ASSERT_NE(nullptr, process);
    const std::string text = ReadAll(output);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, 20000));
    CloseHandle(process);
    EXPECT_NE(std::string::npos, text.find("name=Prod\n")) << text;
    EXPECT_NE(std::string::npos, text.find("code=zq3100\n")) << text;
    EXPECT_NE(std::string::npos, text.find("client_shortcuts=1\n")) << text;
    const LANGID system = GetSystemDefaultLangID();
    const int expected = system == 1028 || system == 3076 ? 1 : system == 1033 ? 2 : 0;
    EXPECT_NE(std::string::npos, text.find("language=" + std::to_string(expected) + "\n"))
        << "system language " << system << "\n" << text;
}

TEST_F(RealStub, ASecondCopyEndsAtOnce) {
    HANDLE firstOutput = nullptr, secondOutput = nullptr;
    HANDLE first = Start(L"4000", &firstOutput);
    ASSERT_NE(nullptr, first);
    Sleep(1500);  // the first copy has set the shared flag by now
    HANDLE second = Start(nullptr, &secondOutput);
    ASSERT_NE(nullptr, second);
    const std::string secondText = ReadAll(secondOutput);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second, 10000));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0)) << "the first copy should still run";
    EXPECT_EQ(std::string::npos, secondText.find("name=")) << secondText;
    const std::string firstText = ReadAll(firstOutput);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first, 20000));
    EXPECT_NE(std::string::npos, firstText.find("name=Prod\n")) << firstText;
    CloseHandle(first);
    CloseHandle(second);
}

}  // namespace
