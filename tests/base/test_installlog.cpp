#include "base/VEInstallLog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>

namespace {

const char kStamp[] = "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3}";

std::string Line(const std::string& message) {
    return std::string(kStamp) + message + "\r\n";
}

// A fresh directory under the temporary directory, removed with its files.
class InstallLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        m_dir = temp;
        m_dir += L"velog_";
        m_dir.AppendNumber(static_cast<long>(GetCurrentProcessId()));
        m_dir += L'_';
        m_dir.AppendNumber(static_cast<long>(GetTickCount() & 0x7FFFFFFF));
        ASSERT_TRUE(CreateDirectoryW(m_dir, nullptr));
        m_dir += L'\\';
        m_path = m_dir + L"installlog.txt";
    }
    void TearDown() override {
        DeleteFileW(m_path);
        RemoveDirectoryW(m_path);
        RemoveDirectoryW(m_dir);
    }

    std::string ReadLog() const {
        std::string bytes;
        HANDLE file = CreateFileW(m_path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return bytes;
        char chunk[4096];
        DWORD done = 0;
        while (ReadFile(file, chunk, sizeof(chunk), &done, nullptr) && done > 0) bytes.append(chunk, done);
        CloseHandle(file);
        return bytes;
    }

    VEStringW m_dir;
    VEStringW m_path;
};

TEST_F(InstallLogTest, LineIsTimestampMessageAndCrLf) {
    VEFileEx log;
    OpenInstallLog(log, m_dir);
    ASSERT_TRUE(log.IsOpen());
    WriteInstallLogLine(log, L"Start Uncompress");
    log.Close();
    const std::string content = ReadLog();
    EXPECT_TRUE(std::regex_match(content, std::regex(Line("Start Uncompress")))) << content;
}

TEST_F(InstallLogTest, EmptyMessageGivesTimestampOnly) {
    VEFileEx log;
    OpenInstallLog(log, m_dir);
    WriteInstallLogLine(log, L"");
    log.Close();
    const std::string content = ReadLog();
    EXPECT_EQ(content.size(), 25u);
    EXPECT_TRUE(std::regex_match(content, std::regex(Line("")))) << content;
}

TEST_F(InstallLogTest, DirectoryWithoutBackslashIsJoined) {
    VEFileEx log;
    OpenInstallLog(log, m_dir.Left(m_dir.GetLength() - 1));
    WriteInstallLogLine(log, L"joined");
    log.Close();
    EXPECT_TRUE(std::regex_match(ReadLog(), std::regex(Line("joined"))));
}

TEST_F(InstallLogTest, SecondOpeningAppends) {
    {
        VEFileEx log;
        OpenInstallLog(log, m_dir);
        WriteInstallLogLine(log, L"first run");
    }
    {
        VEFileEx log;
        OpenInstallLog(log, m_dir);
        WriteInstallLogLine(log, L"second run");
    }
    const std::string content = ReadLog();
    EXPECT_TRUE(std::regex_match(content, std::regex(Line("first run") + Line("second run")))) << content;
}

TEST_F(InstallLogTest, ReopeningTheSameObjectAppends) {
    VEFileEx log;
    OpenInstallLog(log, m_dir);
    WriteInstallLogLine(log, L"one");
    OpenInstallLog(log, m_dir);
    WriteInstallLogLine(log, L"two");
    log.Close();
    EXPECT_TRUE(std::regex_match(ReadLog(), std::regex(Line("one") + Line("two"))));
}

TEST_F(InstallLogTest, MessageIsInTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 936u) << "runs with LANG=zh_CN.UTF-8";
    VEFileEx log;
    OpenInstallLog(log, m_dir);
    // U+5B89 U+88C5 are B0 B2 D7 B0 in code page 936; U+16A0 (a rune) is in
    // no code page of the system and becomes the default character.
    WriteInstallLogLine(log, L"\u5B89\u88C5 a\u16A0b");
    log.Close();
    EXPECT_TRUE(std::regex_match(ReadLog(), std::regex(Line("\xB0\xB2\xD7\xB0 a\\?b"))));
}

TEST_F(InstallLogTest, RawTextHasNoTimestamp) {
    VEFileEx log;
    OpenInstallLog(log, m_dir);
    WriteInstallLogRaw(log, "setup start\r\n");
    WriteInstallLogLine(log, L"next");
    log.Close();
    EXPECT_TRUE(std::regex_match(ReadLog(), std::regex("setup start\r\n" + Line("next"))));
}

TEST_F(InstallLogTest, ClosedLogWritesNothing) {
    VEFileEx never;
    WriteInstallLogLine(never, L"lost");
    WriteInstallLogRaw(never, "lost");
    EXPECT_FALSE(never.IsOpen());

    VEFileEx log;
    OpenInstallLog(log, m_dir);
    WriteInstallLogLine(log, L"kept");
    log.Close();
    WriteInstallLogLine(log, L"after close");
    EXPECT_TRUE(std::regex_match(ReadLog(), std::regex(Line("kept"))));
}

TEST_F(InstallLogTest, DirectoryInPlaceOfTheLogLeavesItSilent) {
    ASSERT_TRUE(CreateDirectoryW(m_path, nullptr));
    VEFileEx log;
    OpenInstallLog(log, m_dir);
    EXPECT_FALSE(log.IsOpen());
    WriteInstallLogLine(log, L"nowhere");
    EXPECT_NE(GetFileAttributesW(m_path) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

}  // namespace
