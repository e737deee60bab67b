#include "base/VEDebugPrint.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>

namespace {

const SYSTEMTIME kSampleTime = {2021, 3, 0, 7, 14, 5, 9, 7};
const char kSampleStamp[] = "2021-03-07 14:05:09:007 ";
const size_t kStampLength = sizeof(kSampleStamp) - 1;  // timestamp and space

std::string LineA(const SYSTEMTIME& time, const char* format, ...) {
    char line[kDebugLineSize];
    va_list args;
    va_start(args, format);
    FormatDebugLineA(line, time, format, args);
    va_end(args);
    return line;
}

std::wstring LineW(const SYSTEMTIME& time, const wchar_t* format, ...) {
    wchar_t line[kDebugLineSize];
    va_list args;
    va_start(args, format);
    FormatDebugLineW(line, time, format, args);
    va_end(args);
    return line;
}

TEST(DebugLine, TimestampSpaceThenMessageWithoutLineEnd) {
    EXPECT_EQ(LineA(kSampleTime, "x=%d %s", 5, "abc"), std::string(kSampleStamp) + "x=5 abc");
    EXPECT_EQ(LineA(kSampleTime, "%s\r\n", "done"), std::string(kSampleStamp) + "done\r\n");
    EXPECT_EQ(LineA(kSampleTime, ""), std::string(kSampleStamp));
}

TEST(DebugLine, WideFormatsFollowMsvcrtRules) {
    // %s in a wide format is a wide text; %I64u is a 64-bit number.
    EXPECT_EQ(LineW(kSampleTime, L"setup errcode=%d %s\r\n", 60002, L"\u4E2D.txt"),
              L"2021-03-07 14:05:09:007 setup errcode=60002 \u4E2D.txt\r\n");
    EXPECT_EQ(LineW(kSampleTime, L"%I64u", 5000000000ULL), L"2021-03-07 14:05:09:007 5000000000");
}

TEST(DebugLine, MessageIsCutAt4095Units) {
    const std::string longText(5000, 'a');
    const std::string line = LineA(kSampleTime, "%s", longText.c_str());
    EXPECT_EQ(line, std::string(kSampleStamp) + std::string(kDebugMessageSize - 1, 'a'));

    const std::wstring longWide(5000, L'w');
    const std::wstring wide = LineW(kSampleTime, L"%s", longWide.c_str());
    ASSERT_EQ(wide.size(), kStampLength + kDebugMessageSize - 1);
    EXPECT_EQ(wide.substr(kStampLength), std::wstring(kDebugMessageSize - 1, L'w'));
}

// The line buffer followed by a guard area that must stay untouched.
template <typename T>
struct GuardedLine {
    T line[kDebugLineSize];
    T guard[64];
};

TEST(DebugLine, NeverWritesPastItsBuffer) {
    // Out-of-range time fields widen the timestamp beyond 23 characters.
    const SYSTEMTIME wideTime = {65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535};
    const std::string hugeText(1 << 20, 'h');
    const std::wstring hugeWide(1 << 20, L'h');

    GuardedLine<char> narrow;
    memset(&narrow, 0x5A, sizeof(narrow));
    [&](const char* format, ...) {
        va_list args;
        va_start(args, format);
        FormatDebugLineA(narrow.line, wideTime, format, args);
        va_end(args);
    }("%s%s", hugeText.c_str(), hugeText.c_str());
    EXPECT_EQ(strnlen(narrow.line, kDebugLineSize), static_cast<size_t>(kDebugLineSize - 1));
    for (char c : narrow.guard) ASSERT_EQ(c, 0x5A);

    GuardedLine<wchar_t> wide;
    wmemset(reinterpret_cast<wchar_t*>(&wide), 0x5A5A, sizeof(wide) / sizeof(wchar_t));
    [&](const wchar_t* format, ...) {
        va_list args;
        va_start(args, format);
        FormatDebugLineW(wide.line, wideTime, format, args);
        va_end(args);
    }(L"%s%s", hugeWide.c_str(), hugeWide.c_str());
    EXPECT_EQ(wcsnlen(wide.line, kDebugLineSize), static_cast<size_t>(kDebugLineSize - 1));
    for (wchar_t c : wide.guard) ASSERT_EQ(c, 0x5A5A);
}

// OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the length and the
// text before it looks for a debugger; a vectored handler sees it first.
std::string g_captured;
int g_captures = 0;

LONG CALLBACK CaptureDebugString(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        g_captured = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        ++g_captures;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

class DebugPrintCapture : public ::testing::Test {
protected:
    void SetUp() override {
        g_captured.clear();
        g_captures = 0;
        m_handler = AddVectoredExceptionHandler(1, CaptureDebugString);
        ASSERT_NE(m_handler, nullptr);
    }
    void TearDown() override { RemoveVectoredExceptionHandler(m_handler); }

    PVOID m_handler = nullptr;
};

const char kStampPattern[] = "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} ";

TEST_F(DebugPrintCapture, SendsTimestampedLine) {
    DebugPrintA("listMsgInfo=%d\r\n", 3);
    ASSERT_EQ(g_captures, 1);
    EXPECT_TRUE(std::regex_match(g_captured, std::regex(std::string(kStampPattern) + "listMsgInfo=3\r\n")))
        << g_captured;
}

TEST_F(DebugPrintCapture, SendsTimestampAndFirst4095BytesOfLongMessage) {
    std::string longText(4000, 'a');
    longText += std::string(1000, 'b');
    DebugPrintA("%s", longText.c_str());
    ASSERT_EQ(g_captures, 1);
    ASSERT_EQ(g_captured.size(), kStampLength + kDebugMessageSize - 1);
    EXPECT_TRUE(std::regex_match(g_captured.substr(0, kStampLength), std::regex(kStampPattern)));
    EXPECT_EQ(g_captured.substr(kStampLength), longText.substr(0, kDebugMessageSize - 1));
}

TEST_F(DebugPrintCapture, WideLineArrives) {
    DebugPrintW(L"setup errcode=%d %s\r\n", 60104, L"a.dll");
    ASSERT_GE(g_captures, 1);
    EXPECT_TRUE(std::regex_match(g_captured, std::regex(std::string(kStampPattern) + "setup errcode=60104 a.dll\r\n")))
        << g_captured;
}

}  // namespace
