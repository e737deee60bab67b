// Names Windows can and cannot hold (the cases the payload folder on a Linux
// host cannot produce are here; the others also run through the tool).
#include <gtest/gtest.h>

#include "tools/WindowsName.h"

TEST(WindowsName, AcceptsAndRefuses) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"中文.txt", true},       {"é.txt", true},         {"CONSOLE.txt", true}, {"COM10", true},
        {"a.b.c", true},          {".hidden", true},       {"LPT0", true},        {std::string(255, 'n'), true},
        {"..", false},            {".", false},            {"", false},           {std::string(256, 'n'), false},
        {"NUL.tar.gz", false},    {"com\xC2\xB9", false},  {"PRN ", false},       {"name\xE3\x80\x80", false},
        {"CONIN$", false},        {"conout$.log", false},  {"Clock$", false},     {"CONIN$X", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(vepack::WindowsNameProblem(testCase.name).empty(), testCase.valid)
            << vepack::WindowsNameProblem(testCase.name);
    }
}

TEST(WindowsName, FoldsCaseLikeWindows) {
    EXPECT_EQ(vepack::FoldWindowsCase(u"Readme.TXT"), vepack::FoldWindowsCase(u"README.txt"));
    EXPECT_EQ(vepack::FoldWindowsCase(u"Ärger"), vepack::FoldWindowsCase(u"ärger"));
    EXPECT_NE(vepack::FoldWindowsCase(u"a.txt"), vepack::FoldWindowsCase(u"b.txt"));
}
