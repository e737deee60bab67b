#include <gtest/gtest.h>

#include <string>

#include "base/FilePath.h"
#include "ui/InstallDirectory.h"

namespace {

TEST(InstallDirectory, DefaultFollowsTheWindowsVersion) {
    const struct {
        wchar_t drive;
        bool known;
        DWORD major;
        const wchar_t* expected;
    } cases[] = {
        {L'C', true, 6, L"C:\\Program Files (x86)\\zq3100\\"},
        {L'C', true, 10, L"C:\\Program Files (x86)\\zq3100\\"},
        {L'C', true, 5, L"C:\\Program Files\\zq3100\\"},
        {L'D', true, 6, L"D:\\Program Files (x86)\\zq3100\\"},
        // no version: a current system
        {L'C', false, 0, L"C:\\Program Files (x86)\\zq3100\\"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.expected, DefaultInstallDirectory(c.drive, c.known, c.major, L"zq3100").c_str());
    }
}

// A product code that is not one plain name never makes the proposed or the
// browsed directory leave the folder it is proposed in.
TEST(InstallDirectory, ProductCodeThatIsNoPlainNameIsMadeOne) {
    const struct {
        const wchar_t* code;
        const wchar_t* folder;
    } cases[] = {
        {L"zq3100", L"zq3100"},          {L"..\\..\\X", L".._.._X"},   {L"C:\\X", L"C__X"},
        {L"..", L"_"},                   {L"", L"_"},                    {L"CON", L"_CON"},
        {L"a/b", L"a_b"},                {L"x. ", L"x"},                 {L"\\\\srv\\share", L"__srv_share"},
        {L"nul.txt", L"_nul.txt"},       {L"tab\there", L"tab_here"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.folder, InstallFolderName(c.code).c_str()) << c.code;
        EXPECT_EQ(std::wstring(L"C:\\Program Files (x86)\\") + c.folder + L"\\",
                  DefaultInstallDirectory(L'C', true, 10, c.code).c_str());
        wchar_t out[kBrowsedPathUnits] = {};
        ASSERT_TRUE(ComposeBrowsedPath(L"D:\\Tools", c.code, out));
        EXPECT_EQ(std::wstring(L"D:\\Tools\\") + c.folder, out);
    }
}

TEST(InstallDirectory, DefaultForThisSystemIsOnTheWindowsDrive) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const VEStringW dir = DefaultInstallDirectoryForThisSystem(L"zq3100");
    EXPECT_EQ(windows[0], dir.GetAt(0));
    EXPECT_EQ(0, wcscmp(dir.c_str() + 1, L":\\Program Files (x86)\\zq3100\\")) << dir.c_str();
}

TEST(InstallDirectory, BrowsedFolderGetsTheProductCode) {
    const struct {
        const wchar_t* folder;
        const wchar_t* expected;
    } cases[] = {
        {L"D:\\", L"D:\\zq3100"},
        {L"D:\\Tools", L"D:\\Tools\\zq3100"},
        {L"D:\\Tools\\", L"D:\\Tools\\zq3100"},
    };
    for (const auto& c : cases) {
        wchar_t out[kBrowsedPathUnits] = {};
        ASSERT_TRUE(ComposeBrowsedPath(c.folder, L"zq3100", out)) << c.folder;
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(InstallDirectory, BrowsedPathMustFit259Characters) {
    // folder + "\" + "zq3100": 252 + 1 + 6 = 259 fits, one more does not
    const std::wstring fits = L"D:\\" + std::wstring(249, L'a');
    wchar_t out[kBrowsedPathUnits] = {};
    ASSERT_TRUE(ComposeBrowsedPath(fits.c_str(), L"zq3100", out));
    EXPECT_EQ(259u, wcslen(out));

    const std::wstring tooLong = fits + L"b";
    wchar_t untouched[kBrowsedPathUnits] = L"before";
    EXPECT_FALSE(ComposeBrowsedPath(tooLong.c_str(), L"zq3100", untouched));
    EXPECT_STREQ(L"before", untouched);
}

TEST(InstallDirectory, InstalledPathNeedsABackslashAfterItsStart) {
    const struct {
        const wchar_t* path;
        bool accepted;
    } cases[] = {
        {L"", false},
        {L"zq3100", false},
        {L"\\zq3100", false},
        {L"\\\\server\\share", false},
        {L"E:\\Apps\\zq3100", true},
        {L"E:\\Apps\\zq3100\\", true},
        {L"E:\\", true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.accepted, IsAcceptableInstalledPath(c.path)) << c.path;
    EXPECT_FALSE(IsAcceptableInstalledPath(nullptr));
}

TEST(InstallDirectory, JoinAddsOneBackslash) {
    EXPECT_STREQ(L"D:\\Apps\\vemeet.exe", JoinPath(L"D:\\Apps", L"vemeet.exe").c_str());
    EXPECT_STREQ(L"D:\\Apps\\vemeet.exe", JoinPath(L"D:\\Apps\\", L"vemeet.exe").c_str());
}

}  // namespace
