// The registry values the installation writes, read back with the API: the
// uninstall entry, the application path, the URL protocol, and the earlier
// installation found through the application path.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "actions/InstalledPath.h"
#include "actions/RegistryEntries.h"
#include "base/LangStrings.h"
#include "tests/actions/InstallLogReader.h"
#include "tests/actions/ProductConfigScope.h"
#include "tests/actions/RegistryTestValues.h"
#include "tests/actions/TestActionContext.h"
#include "tests/actions/TestFolder.h"

namespace {

const wchar_t* const kScratchKey = L"Software\\VETestActions\\Registry";
const wchar_t* const kProductName = L"Video \u89C6\u9891\u4F1A\u8BAE Meeting";
const wchar_t* const kInstallDir = L"C:\\Program Files (x86)\\zq3100\\";

void ExpectText(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text) {
    const StoredValue value = ReadStoredValue(root, key, name);
    ASSERT_TRUE(value.present) << "value " << (name[0] ? "named" : "default") << " missing";
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    // The stored size includes the terminating zero.
    EXPECT_EQ(value.bytes.size(), (text.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(value.Text(), text);
}

TEST(WriteRegStringTest, StoresNamedAndDefaultValuesAndOverwrites) {
    RegistryValueKeeper keeper(HKEY_CURRENT_USER, kScratchKey, L"Name");
    ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kScratchKey, L"Name", L"first"));
    ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kScratchKey, L"Name", L"second \u4E2D"));
    ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, kScratchKey, L"", L""));
    ExpectText(HKEY_CURRENT_USER, kScratchKey, L"Name", L"second \u4E2D");
    ExpectText(HKEY_CURRENT_USER, kScratchKey, L"", L"");
    keeper.RemoveKey();
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VETestActions");
}

TEST(WriteRegStringTest, FailsWhenTheKeyCannotBeCreated) {
    // A root handle that is no predefined key.
    EXPECT_FALSE(WriteRegString(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000099)), L"x", L"y", L"z"));
}

TEST(RegUninstallInfoTest, SixValuesUnderTheProductName) {
    ProductConfigScope scope;
    ProductConfigScope::SetProductName(kProductName);
    ProductConfigScope::SetPublisher(L"\u4E2D\u6B63 Publisher Ltd.");
    const std::wstring key = std::wstring(kUninstallKeyPrefix) + kProductName;
    RegistryValueKeeper keeper(HKEY_LOCAL_MACHINE, key, L"DisplayName");
    TestActionContext context;
    context.installDir = kInstallDir;

    RegUninstallInfo(context);

    const std::wstring dir = kInstallDir;
    ExpectText(HKEY_LOCAL_MACHINE, key, L"DisplayName", kProductName);
    ExpectText(HKEY_LOCAL_MACHINE, key, L"UninstallString", dir + L"Uninstall.exe");
    ExpectText(HKEY_LOCAL_MACHINE, key, L"DisplayIcon", dir + L"vemeet.exe");
    ExpectText(HKEY_LOCAL_MACHINE, key, L"Publisher", L"\u4E2D\u6B63 Publisher Ltd.");
    ExpectText(HKEY_LOCAL_MACHINE, key, L"InstallLocation", dir);
    ExpectText(HKEY_LOCAL_MACHINE, key, L"AssistIcon", dir + L"vozararoza.exe");
    keeper.RemoveKey();
}

// The product name is the entry's key: a name with "\\" would make it a key
// below another one, so the entry is skipped with a log line.
TEST(RegUninstallInfoTest, AProductNameThatIsNoPlainNameWritesNoEntry) {
    ProductConfigScope scope;
    ProductConfigScope::SetProductName(L"VETest Other\\..\\VETest Taken");
    TestFolder folder(L"uninstall");
    TestActionContext context;
    context.OpenInstallDir(folder / L"install\\");

    RegUninstallInfo(context);

    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + L"VETest Other"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + L"VETest Taken"));
    const std::vector<std::string> log = InstallLogMessages(context.InstallDir().c_str());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], AnsiText(LangText(kIdsConfigNameSkipped) + L"name=VETest Other\\..\\VETest Taken"));
    context.Close();
}

TEST(RegIEExecuteAppTest, UrlProtocolStartsTheClientWithTheUrl) {
    RegistryValueKeeper keeper(HKEY_CLASSES_ROOT, kUrlProtocolKey, L"URL Protocol");
    TestActionContext context;
    context.installDir = kInstallDir;

    RegIEExecuteApp(context);

    const std::wstring exe = L"C:\\Program Files (x86)\\zq3100\\vemeet.exe";
    ExpectText(HKEY_CLASSES_ROOT, L"ZQMeet", L"", L"ZQMeetProtocol");
    ExpectText(HKEY_CLASSES_ROOT, L"ZQMeet", L"URL Protocol", exe);
    ExpectText(HKEY_CLASSES_ROOT, L"ZQMeet\\DefaultIcon", L"", exe + L",1");
    ExpectText(HKEY_CLASSES_ROOT, L"ZQMeet\\shell\\open\\command", L"", L"\"" + exe + L"\" \"%1\"");
    keeper.RemoveKey();
}

class InstalledPathTest : public ::testing::Test {
protected:
    InstalledPathTest() : m_keeper(HKEY_LOCAL_MACHINE, kAppPathKey, kAppPathValue) {}

    static bool Read(std::wstring& path) {
        wchar_t out[kInstalledPathUnits] = {};
        const bool found = GetInstalledPath(out);
        path = out;
        return found;
    }

    RegistryValueKeeper m_keeper;
};

TEST_F(InstalledPathTest, TheApplicationPathIsReadBack) {
    RegAppPath(kInstallDir);
    ExpectText(HKEY_LOCAL_MACHINE, kAppPathKey, L"Path", kInstallDir);
    EXPECT_FALSE(ReadStoredValue(HKEY_LOCAL_MACHINE, kAppPathKey, L"").present);
    std::wstring path;
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(path, kInstallDir);
}

TEST_F(InstalledPathTest, DirectoriesUpTo129CharactersAreFoundLongerOnesAreAbsent) {
    const struct {
        size_t length;
        bool found;
    } cases[] = {{5, true}, {128, true}, {129, true}, {130, false}, {200, false}};
    for (const auto& c : cases) {
        const std::wstring dir = L"C:\\" + std::wstring(c.length - 4, L'd') + L"\\";
        ASSERT_EQ(dir.size(), c.length);
        RegAppPath(dir.c_str());
        // Written in full, whatever reads it back.
        ExpectText(HKEY_LOCAL_MACHINE, kAppPathKey, L"Path", dir);
        std::wstring path;
        EXPECT_EQ(Read(path), c.found) << c.length;
        EXPECT_EQ(path, c.found ? dir : L"") << c.length;
    }
}

TEST_F(InstalledPathTest, AValueWithoutTerminatorStaysInsideTheBuffer) {
    // The system counts a forgotten terminator in when a zero follows the
    // data, so the text goes on beyond what is written.
    const std::wstring text(140, L'p');
    // 260 bytes of text and no zero: all 130 characters, then the end.
    ASSERT_TRUE(WriteRawValue(HKEY_LOCAL_MACHINE, kAppPathKey, L"Path", REG_SZ, text.data(), 260));
    ASSERT_EQ(ReadStoredValue(HKEY_LOCAL_MACHINE, kAppPathKey, L"Path").bytes.size(), 260u);
    std::wstring path;
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(path, text.substr(0, 130));

    // One unit more is more than the value may hold.
    ASSERT_TRUE(WriteRawValue(HKEY_LOCAL_MACHINE, kAppPathKey, L"Path", REG_SZ, text.data(), 262));
    EXPECT_FALSE(Read(path));
}

TEST_F(InstalledPathTest, AbsentWhenTheValueOrTheKeyIsMissing) {
    RegAppPath(kInstallDir);
    m_keeper.RemoveValue();
    std::wstring path;
    EXPECT_FALSE(Read(path));
    m_keeper.RemoveKey();
    EXPECT_FALSE(Read(path));
    EXPECT_EQ(path, L"");
}

}  // namespace
