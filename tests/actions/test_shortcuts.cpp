// Shortcuts in the all-users Programs menu and on the all-users desktop, read
// back through the shell's link object: which ones the configuration asks
// for, their targets and working directories, the product name from the
// installed "prod.ini", and the rename of an earlier installation's ones.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actions/DesktopShortcuts.h"
#include "actions/FileError.h"
#include "actions/InstalledProductName.h"
#include "actions/ShortcutFolders.h"
#include "actions/StartMenuShortcuts.h"
#include "base/LangStrings.h"
#include "tests/actions/DebugOutputCapture.h"
#include "tests/actions/InstallLogReader.h"
#include "tests/actions/ProductConfigScope.h"
#include "tests/actions/ShellLinkReader.h"
#include "tests/actions/TestActionContext.h"
#include "tests/actions/TestFolder.h"

namespace {

std::wstring SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE);
    return std::wstring(path) + L"\\";
}

std::set<std::wstring> FolderEntries(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.insert(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string Narrow(const std::wstring& text) { return AnsiText(text.c_str()); }

class ShortcutsTest : public ::testing::Test {
public:
    ShortcutsTest()
        : m_folder(L"shortcuts"),
          m_programs(SpecialFolder(CSIDL_COMMON_PROGRAMS)),
          m_desktop(SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY)) {
        m_dir = m_folder / L"install\\";
        for (const wchar_t* program : {L"vemeet.exe", L"Uninstall.exe", L"zqplayer.exe"})
            m_folder.CopyCompanion(program, L"install");
        m_context.installDir = m_dir.c_str();
        ProductConfig.m_nLanguage = kLanguageEnglish;
        ProductConfig.m_strClientShortcuts = L"1";
        ProductConfigScope::SetPlayerName(L"0");
    }

    ~ShortcutsTest() override {
        for (const std::wstring& name : m_names) {
            RemoveTree(m_programs + name);
            DeleteFileW((m_desktop + name + L".lnk").c_str());
        }
    }

    // A product, player or extra shortcut name whose traces the test removes.
    const wchar_t* Use(const std::wstring& name) {
        m_names.push_back(name);
        return m_names.back().c_str();
    }

    void Product(const std::wstring& name) { ProductConfigScope::SetProductName(Use(name)); }
    void Player(const std::wstring& name) { ProductConfigScope::SetPlayerName(Use(name)); }

    void CreateBoth() {
        CreateStartMenuShortcuts(m_context);
        CreateDesktopShortcuts(m_context);
    }

    std::wstring ProgramsFolder(const std::wstring& product) const { return m_programs + product + L"\\"; }
    std::wstring OnDesktop(const std::wstring& name) const { return m_desktop + name + L".lnk"; }

    // The link exists and points at `target` with the target's folder as its
    // working directory.
    void ExpectLink(const std::wstring& linkPath, const std::wstring& target) const {
        const ShellLinkInfo link = ReadShellLink(linkPath);
        ASSERT_TRUE(link.loaded) << Narrow(linkPath);
        EXPECT_EQ(link.target, target) << Narrow(linkPath);
        EXPECT_EQ(link.workingDirectory, target.substr(0, target.rfind(L'\\') + 1)) << Narrow(linkPath);
    }

    ProductConfigScope m_scope;
    TestFolder m_folder;
    const std::wstring m_programs;
    const std::wstring m_desktop;
    std::wstring m_dir;
    TestActionContext m_context;
    std::vector<std::wstring> m_names;
};

TEST_F(ShortcutsTest, AllUsersFoldersOfThePrefix) {
    EXPECT_EQ(m_programs, L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\");
    EXPECT_EQ(m_desktop, L"C:\\users\\Public\\Desktop\\");
}

// The absolute place `path` names once the system has resolved its "..".
std::wstring Resolved(const std::wstring& path) {
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

struct HostileField {
    const char* name;
    const wchar_t* field;  // as the log line names it
    std::wstring value;
    // Sets the field; the other fields stay plain.
    void (*apply)(const std::wstring& value);
};

void SetShortcut1Name(const std::wstring& value) {
    ProductConfig.m_strShortcut1Name = value.c_str();
    ProductConfig.m_strShortcut1Target = L"vemeet.exe";
}

void SetShortcut1Target(const std::wstring& value) {
    ProductConfig.m_strShortcut1Name = L"VETest Tool";
    ProductConfig.m_strShortcut1Target = value.c_str();
}

// A field that would put a shortcut or folder outside its folder (seen:
// "C:\PWN_scname.lnk", "C:\ProgramData\Microsoft\PWN_prodname") or make a
// device its name: the action is skipped with a log line, nothing lands
// outside, and the plain shortcuts are still made.
TEST_F(ShortcutsTest, ConfigurationNamesThatAreNoPlainFileNameAreSkippedWithALogLine) {
    const HostileField cases[] = {
        {"product name up two folders", L"name", L"..\\..\\PWN_prodname",
         [](const std::wstring& v) { ProductConfigScope::SetProductName(v.c_str()); }},
        {"product name with a drive", L"name", L"C:\\PWN_prodname",
         [](const std::wstring& v) { ProductConfigScope::SetProductName(v.c_str()); }},
        {"player up three folders", L"player", L"..\\..\\..\\PWN_player",
         [](const std::wstring& v) { ProductConfigScope::SetPlayerName(v.c_str()); }},
        {"player as a device", L"player", L"CON", [](const std::wstring& v) { ProductConfigScope::SetPlayerName(v.c_str()); }},
        {"shortcut name up folders", L"shortcut1_name", L"..\\..\\..\\PWN_scname", SetShortcut1Name},
        {"shortcut name with a control character", L"shortcut1_name", L"PWN\x07", SetShortcut1Name},
        {"shortcut target leaving the directory", L"shortcut1_target", L"..\\..\\Windows\\notepad.exe",
         SetShortcut1Target},
        {"shortcut target with a drive", L"shortcut1_target", L"C:\\Windows\\notepad.exe", SetShortcut1Target},
    };
    for (const HostileField& c : cases) {
        SCOPED_TRACE(c.name);
        const ProductConfigScope scope;
        m_context.OpenInstallDir(m_dir);
        ProductConfig.m_nLanguage = kLanguageEnglish;
        ProductConfig.m_strClientShortcuts = L"1";
        Product(L"VETest Plain");
        ProductConfigScope::SetPlayerName(L"0");
        c.apply(c.value);
        const std::wstring product = ProductConfig.m_szProductName;
        const std::wstring escapes[] = {Resolved(m_programs + c.value), Resolved(m_programs + c.value + L".lnk"),
                                        Resolved(m_desktop + c.value + L".lnk"),
                                        Resolved(ProgramsFolder(product) + c.value + L".lnk")};

        CreateBoth();
        const std::vector<std::string> log = InstallLogMessages(m_dir);
        const std::string skipped = Narrow(std::wstring(LangText(kIdsConfigNameSkipped)) + c.field + L"=" + c.value);
        EXPECT_NE(std::find(log.begin(), log.end(), skipped), log.end()) << skipped;
        for (const std::wstring& escape : escapes) {
            // A device name resolves to the device itself, which exists.
            const bool device = escape.compare(0, 4, L"\\\\.\\") == 0;
            const bool inside = escape.compare(0, m_programs.size(), m_programs) == 0 ||
                                escape.compare(0, m_desktop.size(), m_desktop) == 0;
            if (device) continue;
            if (!inside) {
                EXPECT_FALSE(PathExists(escape)) << Narrow(escape);
            }
        }
        EXPECT_FALSE(PathExists(OnDesktop(L"VETest Tool")));
        if (std::wstring(c.field) != L"name") ExpectLink(OnDesktop(product), m_dir + L"vemeet.exe");
        m_context.Close();
        DeleteFileW((m_dir + L"installlog.txt").c_str());
    }
}

struct LanguageCase {
    unsigned short language;
    const wchar_t* uninstallLink;
};

class FirstInstallationTest : public ShortcutsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(FirstInstallationTest, ClientUninstallerAndPlayerInTheMenuClientAndPlayerOnTheDesktop) {
    ProductConfig.m_nLanguage = GetParam().language;
    const std::wstring product = L"VETest First " + std::to_wstring(GetParam().language);
    const std::wstring player = L"VETest Player " + std::to_wstring(GetParam().language);
    Product(product);
    Player(player);
    DebugOutputCapture debugOutput;

    CreateBoth();

    const std::wstring menu = ProgramsFolder(product);
    EXPECT_EQ(FolderEntries(menu),
              (std::set<std::wstring>{product + L".lnk", GetParam().uninstallLink, player + L".lnk"}));
    ExpectLink(menu + product + L".lnk", m_dir + L"vemeet.exe");
    ExpectLink(menu + GetParam().uninstallLink, m_dir + L"Uninstall.exe");
    ExpectLink(menu + player + L".lnk", m_dir + L"zqplayer.exe");
    ExpectLink(OnDesktop(product), m_dir + L"vemeet.exe");
    ExpectLink(OnDesktop(player), m_dir + L"zqplayer.exe");
    EXPECT_FALSE(PathExists(m_desktop + GetParam().uninstallLink));

    const std::vector<std::string> expectedLines = {
        Narrow(L"CreateFileStartMenu " + menu + product + L".lnk\r\n"),
        Narrow(L"CreateFileStartMenu " + menu + GetParam().uninstallLink + L"\r\n"),
        Narrow(L"CreateFileStartMenu " + menu + player + L".lnk\r\n"),
    };
    EXPECT_EQ(debugOutput.Messages(), expectedLines);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstInstallationTest,
                         ::testing::Values(LanguageCase{kLanguageEnglish, L"uninstall.lnk"},
                                           LanguageCase{kLanguageSimplifiedChinese, L"\u5378\u8F7D.lnk"},
                                           LanguageCase{kLanguageTraditionalChinese, L"\u79FB\u9664.lnk"}));

TEST_F(ShortcutsTest, ClientShortcutsOnlyForExactlyOne) {
    for (const wchar_t* value : {L"1 ", L"01", L""}) {
        const std::wstring product = L"VETest Client '" + std::wstring(value) + L"'";
        Product(product);
        ProductConfig.m_strClientShortcuts = value;
        CreateBoth();
        EXPECT_EQ(FolderEntries(ProgramsFolder(product)), std::set<std::wstring>{L"uninstall.lnk"});
        EXPECT_FALSE(PathExists(OnDesktop(product)));
    }
}

TEST_F(ShortcutsTest, PlayerZeroMeansNoneAnEmptyNameIsAName) {
    Product(L"VETest Player Zero");
    CreateBoth();
    EXPECT_EQ(FolderEntries(ProgramsFolder(L"VETest Player Zero")),
              (std::set<std::wstring>{L"VETest Player Zero.lnk", L"uninstall.lnk"}));
    EXPECT_FALSE(PathExists(OnDesktop(L"0")));

    Product(L"VETest Player Empty");
    Player(L"");
    CreateBoth();
    ExpectLink(ProgramsFolder(L"VETest Player Empty") + L".lnk", m_dir + L"zqplayer.exe");
    ExpectLink(OnDesktop(L""), m_dir + L"zqplayer.exe");
}

TEST_F(ShortcutsTest, ExtraShortcutsPointIntoTheInstallDirectory) {
    Product(L"VETest Extras");
    ProductConfig.m_strShortcut1Name = Use(L"VETest Extra Tool");
    ProductConfig.m_strShortcut1Target = L"tools\\helper.exe";
    ProductConfig.m_strShortcut2Name = Use(L"VETest Extra Folder");
    ProductConfig.m_strShortcut2Target = L"";

    CreateBoth();

    const std::wstring menu = ProgramsFolder(L"VETest Extras");
    for (const std::wstring& place : {menu, m_desktop}) {
        ExpectLink(place + L"VETest Extra Tool.lnk", m_dir + L"tools\\helper.exe");
        // An empty target is the install directory itself.
        ExpectLink(place + L"VETest Extra Folder.lnk", m_dir);
    }
}

TEST_F(ShortcutsTest, ReinstallUnderTheSameNameMakesOnlyPlayerAndExtrasAgain) {
    Product(L"VETest Same");
    Player(L"VETest Same Player");
    CreateBoth();
    const std::wstring menu = ProgramsFolder(L"VETest Same");
    DeleteFileW((menu + L"VETest Same.lnk").c_str());
    DeleteFileW((menu + L"uninstall.lnk").c_str());
    DeleteFileW(OnDesktop(L"VETest Same").c_str());
    // Whatever is there under the player's name is replaced.
    HANDLE junk = CreateFileW(OnDesktop(L"VETest Same Player").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              0, nullptr);
    CloseHandle(junk);

    ProductConfigScope::SetExistingInstall(true, L"VETest Same");
    CreateBoth();

    EXPECT_EQ(FolderEntries(menu), std::set<std::wstring>{L"VETest Same Player.lnk"});
    EXPECT_FALSE(PathExists(OnDesktop(L"VETest Same")));
    ExpectLink(OnDesktop(L"VETest Same Player"), m_dir + L"zqplayer.exe");
}

TEST_F(ShortcutsTest, ProductNameFromTheInstalledProdIni) {
    const struct {
        unsigned short language;
        const wchar_t* name;
    } cases[] = {
        {kLanguageSimplifiedChinese, L"VETest \u4F1A\u8BAE"},
        {kLanguageTraditionalChinese, L"VETest \u6703\u8B70"},
        {kLanguageEnglish, L"VETest Meeting"},
    };
    std::wstring ini = L"\uFEFF[oem]\r\n";
    for (const auto& c : cases) ini += L"prodname_" + std::to_wstring(c.language) + L"=" + c.name + L"\r\n";
    m_folder.WriteFile(L"install\\prod.ini",
                       std::string(reinterpret_cast<const char*>(ini.data()), ini.size() * sizeof(wchar_t)));

    for (const auto& c : cases) {
        Product(L"VETest Configured");
        Use(c.name);
        ProductConfig.m_nLanguage = c.language;
        CreateBoth();
        EXPECT_EQ(std::wstring(ProductConfig.m_szProductName), c.name);
        ExpectLink(ProgramsFolder(c.name) + c.name + L".lnk", m_dir + L"vemeet.exe");
        ExpectLink(OnDesktop(c.name), m_dir + L"vemeet.exe");
        EXPECT_FALSE(PathExists(ProgramsFolder(L"VETest Configured")));
    }
}

TEST_F(ShortcutsTest, ProdIniWithoutANameOrWithATooLongOrUnplainOneKeepsTheConfiguredName) {
    const std::string tooLong = "[oem]\r\nprodname_2=" + std::string(256, 'n') + "\r\n";
    for (const std::string& ini : {std::string("[oem]\r\nprodname_2=\r\n"), std::string("[other]\r\nprodname_2=x\r\n"),
                                   tooLong, std::string("[oem]\r\nprodname_2=..\\..\\PWN_ini\r\n")}) {
        m_folder.WriteFile(L"install\\prod.ini", ini);
        Product(L"VETest Kept");
        TakeProductNameFromPackage(m_context, m_dir.c_str());
        EXPECT_EQ(std::wstring(ProductConfig.m_szProductName), L"VETest Kept");
    }
}

TEST_F(ShortcutsTest, ProdIniKeyFollowsTheLanguage) {
    EXPECT_STREQ(ProductNameKey(kLanguageSimplifiedChinese), L"prodname_0");
    EXPECT_STREQ(ProductNameKey(kLanguageTraditionalChinese), L"prodname_1");
    EXPECT_STREQ(ProductNameKey(kLanguageEnglish), L"prodname_2");
    EXPECT_STREQ(ProductNameKey(7), L"prodname_2");
}

class ShortcutRenameTest : public ShortcutsTest {
public:
    // The earlier installation named A, then the product renamed B.
    void InstallAThenRenameToB() {
        Product(L"VETest A");
        CreateBoth();
        Product(L"VETest B");
        ProductConfigScope::SetExistingInstall(true, L"VETest A");
    }
};

TEST_F(ShortcutRenameTest, ClientShortcutsAndFolderMoveToTheNewName) {
    InstallAThenRenameToB();
    CreateBoth();

    EXPECT_FALSE(PathExists(OnDesktop(L"VETest A")));
    ExpectLink(OnDesktop(L"VETest B"), m_dir + L"vemeet.exe");
    EXPECT_FALSE(PathExists(ProgramsFolder(L"VETest A")));
    EXPECT_EQ(FolderEntries(ProgramsFolder(L"VETest B")),
              (std::set<std::wstring>{L"VETest B.lnk", L"uninstall.lnk"}));
    ExpectLink(ProgramsFolder(L"VETest B") + L"VETest B.lnk", m_dir + L"vemeet.exe");
}

TEST_F(ShortcutRenameTest, AFailedShortcutRenameRaisesAFileError) {
    const struct {
        const wchar_t* what;
        void (*prepare)(ShortcutRenameTest& test);
        const wchar_t* failedPath;  // relative to the all-users folder named first
        bool inPrograms;
        DWORD error;
    } cases[] = {
        {L"desktop link missing",
         [](ShortcutRenameTest& t) { DeleteFileW(t.OnDesktop(L"VETest A").c_str()); },
         L"VETest A.lnk", false, ERROR_FILE_NOT_FOUND},
        {L"new desktop link exists",
         [](ShortcutRenameTest& t) { CopyFileW(t.OnDesktop(L"VETest A").c_str(), t.OnDesktop(L"VETest B").c_str(), FALSE); },
         L"VETest A.lnk", false, ERROR_ALREADY_EXISTS},
        {L"menu link missing",
         [](ShortcutRenameTest& t) { DeleteFileW((t.ProgramsFolder(L"VETest A") + L"VETest A.lnk").c_str()); },
         L"VETest B\\VETest A.lnk", true, ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        InstallAThenRenameToB();
        c.prepare(*this);
        const std::wstring expectedPath = (c.inPrograms ? m_programs : m_desktop) + c.failedPath;
        try {
            CreateDesktopShortcuts(m_context);
            ADD_FAILURE() << Narrow(c.what) << ": no file error";
        } catch (const VEFileError& error) {
            EXPECT_EQ(std::wstring(error.m_strFileName), expectedPath) << Narrow(c.what);
            EXPECT_EQ(error.m_nLastError, c.error) << Narrow(c.what);
        }
        // Nothing after a failed desktop rename is touched.
        if (!c.inPrograms) {
            EXPECT_TRUE(PathExists(ProgramsFolder(L"VETest A"))) << Narrow(c.what);
        }
        for (const wchar_t* name : {L"VETest A", L"VETest B"}) {
            RemoveTree(m_programs + name);
            DeleteFileW(OnDesktop(name).c_str());
        }
        ProductConfigScope::SetExistingInstall(false, L"");
    }
}

TEST_F(ShortcutsTest, PathsThatDoNotFitAPathBufferAreRefused) {
    // A product folder that would not fit: nothing is created.
    const std::wstring longProduct = L"VETest " + std::wstring(248, L'x');
    Product(longProduct);
    EXPECT_EQ(CreateFileStartMenu((m_dir + L"vemeet.exe").c_str(), L"a.lnk"), -1);
    EXPECT_FALSE(PathExists(m_programs + longProduct.substr(0, 200)));

    Product(L"VETest Long Links");
    const std::wstring menu = ProgramsFolder(L"VETest Long Links");
    const struct {
        int linkPathLength;
        int result;
    } cases[] = {{259, 0}, {260, -1}};
    for (const auto& c : cases) {
        const std::wstring menuName(c.linkPathLength - menu.size() - 4, L'm');
        const std::wstring deskName(c.linkPathLength - m_desktop.size() - 4, L'd');
        Use(deskName);
        EXPECT_EQ(CreateFileStartMenu((m_dir + L"vemeet.exe").c_str(), (menuName + L".lnk").c_str()), c.result) << c.linkPathLength;
        EXPECT_EQ(CreateFileDesktop((m_dir + L"vemeet.exe").c_str(), (deskName + L".lnk").c_str()), c.result) << c.linkPathLength;
        EXPECT_EQ(PathExists(menu + menuName + L".lnk"), c.result == 0) << c.linkPathLength;
        EXPECT_EQ(PathExists(OnDesktop(deskName)), c.result == 0) << c.linkPathLength;
    }
}

}  // namespace
