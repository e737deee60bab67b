// The whole installation without the window: installers packed by the host
// package writer from the stand-in companions, installed the way the dialog
// starts them, and every system action checked on the Wine system.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/RegistryEntries.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "package/InstallSink.h"
#include "tests/actions/ProductConfigScope.h"
#include "tests/actions/RegistryTestValues.h"
#include "tests/actions/ShellLinkReader.h"
#include "tests/companions/CompanionTrace.h"
#include "tests/companions/FakePrinters.h"
#include "tests/e2e/DialogStandIn.h"
#include "tests/e2e/PackedInstallers.h"
#include "tests/e2e/WineSystem.h"

namespace {

const wchar_t kInstallDir[] = L"C:\\Program Files\\VETest E2E\\";
const wchar_t kPublisher[] = L"VE Test Publisher";
const wchar_t kPlayer[] = L"Meeting Player";
const wchar_t kExtra[] = L"Read Me";
const wchar_t kOfficePrinter[] = L"VETest Office";
const wchar_t kHelperPrinter[] = L"VETest New";

// The product names of the packages' "prod.ini", per interface language.
struct ProductNames {
    const wchar_t* byLanguage[3];
    std::wstring Chosen() const { return byLanguage[ProductConfig.m_nLanguage]; }
};
const ProductNames kFirstNames = {{L"视频会议测试", L"視訊會議測試", L"E2E Meeting"}};
const ProductNames kRenamedNames = {{L"重命名会议", L"重命名會議", L"E2E Renamed"}};
const wchar_t kConfiguredName[] = L"E2E Configured Name";

// String id 46, "!" and CR LF as UTF-8, per interface language.
const char* const kCompletionOutput[3] = {
    "\xE5\xAE\x89\xE8\xA3\x85\xE5\xAE\x8C\xE6\x88\x90!\r\n",  // 安装完成
    "\xE5\xAE\x89\xE8\xA3\x9D\xE5\xAE\x8C\xE6\x88\x90!\r\n",  // 安裝完成
    "installation is complete!\r\n",
};

const wchar_t* const kStreamingLibraries[] = {L"libEasyRTMPClient.dll", L"libEasyRTSPClient.dll"};
const wchar_t kPrinterSettings[] = L"zq3100Printer.ini";
const wchar_t kDatabase[] = L"vemeet.db";

std::wstring Lang(unsigned short id) { return GetLangString(ProductConfig.m_nLanguage, id); }

bool SamePath(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

bool IsStreamingLibrary(const std::wstring& relativePath) {
    for (const wchar_t* library : kStreamingLibraries)
        if (relativePath == library) return true;
    return false;
}

std::vector<std::wstring> CodesOf(const std::vector<RecordedReport>& reports) {
    std::vector<std::wstring> codes;
    for (const RecordedReport& report : reports)
        if (report.code != kReportProgress) codes.push_back(std::to_wstring(report.code) + L" " + report.text);
    return codes;
}

// The log's messages from line `from` on; every line must carry its stamp.
std::vector<std::wstring> LogMessagesFrom(size_t from) {
    std::vector<std::wstring> messages;
    const std::vector<LogLine> lines = ReadLogLines(std::wstring(kInstallDir) + L"installlog.txt");
    for (size_t i = from; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].stamped) << "line " << i << " has no timestamp: " << Utf8(lines[i].text);
        messages.push_back(lines[i].text);
    }
    return messages;
}

size_t LogLineCount() { return ReadLogLines(std::wstring(kInstallDir) + L"installlog.txt").size(); }

// What the worker logs from extraction to the end of a successful run with
// the default printer remembered and put back.
std::vector<std::wstring> SuccessfulWorkerLog() {
    return {L"Start Uncompress",
            Lang(kIdsGetDefaultPrinter) + L":" + kOfficePrinter,
            L"GetSystemDefaultPrinter finish",
            L"RegVAZuzavezDll finish",
            Lang(kIdsServiceRegistered),
            Lang(kIdsServiceStarted) + L":meectrl",
            L"RegService finish",
            L"RegIEExecuteApp finish",
            Lang(kIdsSetDefaultPrinter) + L":" + kOfficePrinter + Lang(kIdsSuccess)};
}

// What the dialog's thread logs when it removes the earlier installation's
// running service.
std::vector<std::wstring> OldServiceRemovalLog() {
    return {Lang(kIdsServiceStopped) + L":meectrl", Lang(kIdsServiceDeleted) + L"meetctrl"};
}

std::vector<std::wstring> Concatenated(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The arguments of every run of `program` from the install directory, in
// start order.
std::vector<std::wstring> RunsOf(const wchar_t* program) {
    std::vector<std::wstring> arguments;
    for (const CompanionRun& run : CompanionTrace::ReadRuns()) {
        EXPECT_TRUE(SamePath(FolderOf(run.imagePath), kInstallDir)) << Utf8(run.imagePath);
        if (SamePath(CompanionTrace::FileNameOf(run.imagePath), program)) arguments.push_back(run.arguments);
    }
    return arguments;
}

// `keptBytes`: the length of an earlier "vemeet.db" that is kept: it counts in
// the total but is not extracted.
void ExpectCompleted(const InstallOutcome& outcome, long long keptBytes = 0) {
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.ended);
    ASSERT_FALSE(outcome.reports.empty());
    EXPECT_EQ(CodesOf(outcome.reports), std::vector<std::wstring>{L"0 "});
    EXPECT_EQ(outcome.reports.back().code, kReportFinished);
    const RecordedReport& totals = outcome.reports.front();
    EXPECT_EQ(totals.code, kReportProgress);
    EXPECT_EQ(totals.chunkLength, kTotalsMarker);
    long long extracted = 0;
    for (size_t i = 1; i + 1 < outcome.reports.size(); ++i) extracted += outcome.reports[i].chunkLength;
    EXPECT_EQ(extracted + keptBytes, totals.fileLength);
    EXPECT_EQ(outcome.standardOutput, kCompletionOutput[ProductConfig.m_nLanguage]);
}

long long PackedDatabaseLength(const PackedInstaller& packed) {
    return static_cast<long long>(ReadBytes(packed.tree + kDatabase).size());
}

// Every packaged file where the installation puts it, byte for byte: the
// streaming libraries moved to the system directories, the printer settings
// in the Windows directory, everything else (an earlier "vemeet.db" kept as
// `keptDatabase` when given) in the install directory, and nothing else there
// but the install log.
void ExpectInstalledFiles(const PackedInstaller& packed, const std::string* keptDatabase = nullptr) {
    const std::wstring dir = kInstallDir;
    std::vector<std::wstring> expected{L"installlog.txt"};
    for (const std::wstring& file : ListFiles(packed.tree)) {
        SCOPED_TRACE(Utf8(file));
        const std::string packedBytes = ReadBytes(packed.tree + file);
        if (IsStreamingLibrary(file)) {
            EXPECT_FALSE(IsFile(dir + file)) << "left in the install directory";
            EXPECT_TRUE(ReadBytes(System32Folder() + file) == packedBytes);
            // A 32-bit system has no SysWOW64: that copy fails and is only logged.
            if (IsFolder(SysWow64Folder()))
                EXPECT_TRUE(ReadBytes(SysWow64Folder() + file) == packedBytes);
            else
                EXPECT_FALSE(IsFile(SysWow64Folder() + file));
        } else if (file == kPrinterSettings) {
            EXPECT_FALSE(IsFile(dir + file));
            EXPECT_TRUE(ReadBytes(WindowsFolder() + file) == packedBytes);
        } else {
            expected.push_back(file);
            const std::string& want = file == kDatabase && keptDatabase ? *keptDatabase : packedBytes;
            EXPECT_TRUE(IsFile(dir + file));
            EXPECT_TRUE(ReadBytes(dir + file) == want);
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFiles(dir), expected);
}

void ExpectTextValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& data) {
    SCOPED_TRACE(Utf8(key) + " value \"" + Utf8(name) + "\"");
    const StoredValue value = ReadStoredValue(root, key, name);
    ASSERT_TRUE(value.present);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.Text(), data);
}

void ExpectUninstallEntry(const std::wstring& productName) {
    const std::wstring dir = kInstallDir;
    const std::wstring key = std::wstring(kUninstallKeyPrefix) + productName;
    ExpectTextValue(HKEY_LOCAL_MACHINE, key, L"DisplayName", productName);
    ExpectTextValue(HKEY_LOCAL_MACHINE, key, L"UninstallString", dir + L"Uninstall.exe");
    ExpectTextValue(HKEY_LOCAL_MACHINE, key, L"DisplayIcon", dir + L"vemeet.exe");
    ExpectTextValue(HKEY_LOCAL_MACHINE, key, L"Publisher", kPublisher);
    ExpectTextValue(HKEY_LOCAL_MACHINE, key, L"InstallLocation", dir);
    ExpectTextValue(HKEY_LOCAL_MACHINE, key, L"AssistIcon", dir + L"vozararoza.exe");
}

void ExpectAppPathAndProtocol() {
    const std::wstring dir = kInstallDir;
    const std::wstring exe = dir + L"vemeet.exe";
    ExpectTextValue(HKEY_LOCAL_MACHINE, kAppPathKey, L"Path", dir);
    ExpectTextValue(HKEY_CLASSES_ROOT, L"ZQMeet", L"", L"ZQMeetProtocol");
    ExpectTextValue(HKEY_CLASSES_ROOT, L"ZQMeet", L"URL Protocol", exe);
    ExpectTextValue(HKEY_CLASSES_ROOT, L"ZQMeet\\DefaultIcon", L"", exe + L",1");
    ExpectTextValue(HKEY_CLASSES_ROOT, L"ZQMeet\\shell\\open\\command", L"", L"\"" + exe + L"\" \"%1\"");
}

struct ExpectedLink {
    std::wstring name;    // without ".lnk"
    std::wstring target;  // relative to the install directory
};

// `folder` holds exactly these shortcuts, each to its target with the
// target's folder as working directory.
void ExpectShortcuts(const std::wstring& folder, const std::vector<ExpectedLink>& links) {
    SCOPED_TRACE(Utf8(folder));
    std::vector<std::wstring> names;
    for (const ExpectedLink& link : links) {
        names.push_back(link.name + L".lnk");
        SCOPED_TRACE(Utf8(link.name));
        const ShellLinkInfo info = ReadShellLink(folder + link.name + L".lnk");
        ASSERT_TRUE(info.loaded);
        const std::wstring target = kInstallDir + link.target;
        EXPECT_TRUE(SamePath(info.target, target)) << Utf8(info.target);
        EXPECT_TRUE(SamePath(info.workingDirectory, FolderOf(target))) << Utf8(info.workingDirectory);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FileNamesIn(folder), names);
}

void ExpectServiceRunningFromInstallDir() {
    const ServiceFacts service = QueryCompanionService();
    ASSERT_TRUE(service.installed);
    EXPECT_EQ(service.state, static_cast<DWORD>(SERVICE_RUNNING));
    std::wstring binary = service.binaryPath;
    binary.erase(std::remove(binary.begin(), binary.end(), L'"'), binary.end());
    EXPECT_TRUE(SamePath(binary, std::wstring(kInstallDir) + L"meetctrl.exe")) << Utf8(service.binaryPath);
    EXPECT_TRUE(SamePath(CompanionTrace::ReadText(CompanionTrace::kServiceKey, L"ImagePath"),
                         std::wstring(kInstallDir) + L"meetctrl.exe"));
}

void ExpectComponentsRegistered() {
    for (const wchar_t* component : {L"scrcap.dll", L"vazuzavez.dll"}) {
        SCOPED_TRACE(Utf8(component));
        EXPECT_TRUE(SamePath(CompanionTrace::ReadText(CompanionTrace::kRegisteredKey, component),
                             std::wstring(kInstallDir) + component));
    }
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallersWerePacked())
            << "no installers packed: the host package writer vepack was not found when the "
               "Windows tree was configured (VE_HOST_VEPACK); build the host tree first";
        m_first = FirstInstaller();
        m_renamed = RenamedInstaller();
        ASSERT_TRUE(IsFile(m_first.installer)) << "the build did not pack " << Utf8(m_first.installer);
        ASSERT_TRUE(IsFile(m_renamed.installer)) << "the build did not pack " << Utf8(m_renamed.installer);
        RemoveTraces();
        ASSERT_FALSE(QueryCompanionService().installed);

        // The printer program makes another printer the default; the
        // installation must put the user's one back.
        m_printers.Add(kOfficePrinter);
        m_printers.Add(kHelperPrinter);
        ASSERT_TRUE(SetDefaultPrinterW(kOfficePrinter));
        CompanionTrace::WriteText(CompanionTrace::kSettingsKey, L"PrnHelperDefaultPrinter", kHelperPrinter);
    }

    void TearDown() override { RemoveTraces(); }

    void RemoveTraces() {
        std::vector<std::wstring> names{kConfiguredName};
        std::vector<std::wstring> desktopLinks{std::wstring(kPlayer) + L".lnk", std::wstring(kExtra) + L".lnk"};
        for (const ProductNames* product : {&kFirstNames, &kRenamedNames}) {
            for (const wchar_t* name : product->byLanguage) {
                names.push_back(name);
                desktopLinks.push_back(std::wstring(name) + L".lnk");
            }
        }
        RemoveInstallationTraces(kInstallDir, names, desktopLinks);
    }

    std::wstring ProgramsFolderOf(const std::wstring& productName) const {
        return CommonProgramsFolder() + productName + L"\\";
    }

    // The first installation, which the later ones go over.
    void InstallFirst() {
        const InstallOutcome outcome = RunInstallation(m_first.installer, kInstallDir);
        ExpectCompleted(outcome);
        ASSERT_FALSE(HasFailure()) << "the first installation did not complete";
    }

    ProductConfigScope m_scope;
    FakePrinters m_printers;
    PackedInstaller m_first;
    PackedInstaller m_renamed;
};

TEST_F(EndToEnd, FirstInstallationFromThePackageToTheCompletionReport) {
    const InstallOutcome outcome = RunInstallation(m_first.installer, kInstallDir);
    ExpectCompleted(outcome);
    const std::wstring name = kFirstNames.Chosen();
    // the name of the package's prod.ini replaced the configured one
    EXPECT_EQ(std::wstring(ProductConfig.m_szProductName), name);

    ExpectInstalledFiles(m_first);
    ExpectUninstallEntry(name);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + kConfiguredName));
    ExpectAppPathAndProtocol();
    ExpectShortcuts(ProgramsFolderOf(name), {{name, L"vemeet.exe"},
                                             {Lang(kIdsUninstall), L"Uninstall.exe"},
                                             {kPlayer, L"zqplayer.exe"},
                                             {kExtra, L"docs\\readme.txt"}});
    ExpectShortcuts(CommonDesktopFolder(),
                    {{name, L"vemeet.exe"}, {kPlayer, L"zqplayer.exe"}, {kExtra, L"docs\\readme.txt"}});
    ExpectServiceRunningFromInstallDir();
    EXPECT_EQ(CompanionTrace::ReadNumber(CompanionTrace::kServiceKey, L"Starts", 0), 1u);
    ExpectComponentsRegistered();
    EXPECT_EQ(RunsOf(L"meetctrl.exe"), (std::vector<std::wstring>{L"/install", L""}));
    EXPECT_EQ(RunsOf(L"PrnHelper.exe"), std::vector<std::wstring>{L"install"});
    // no other program ran: not the 64-bit printer setup, not the client
    EXPECT_EQ(CompanionTrace::ReadRuns().size(), 3u);
    EXPECT_EQ(CompanionTrace::ReadText(CompanionTrace::kPrinterKey, L"SetDefault"), kHelperPrinter);
    EXPECT_EQ(FakePrinters::DefaultPrinter(), kOfficePrinter);

    EXPECT_EQ(LogMessagesFrom(0), SuccessfulWorkerLog());
}

TEST_F(EndToEnd, SecondInstallationOfTheSameProduct) {
    InstallFirst();
    const std::wstring name = kFirstNames.Chosen();
    const std::wstring programs = ProgramsFolderOf(name);
    const std::string userData = "the user's own meetings\r\n";
    WriteBytes(std::wstring(kInstallDir) + kDatabase, userData);
    // The uninstaller's shortcut is not made again; the player's is.
    ASSERT_TRUE(DeleteFileW((programs + Lang(kIdsUninstall) + L".lnk").c_str()));
    WriteBytes(CommonDesktopFolder() + kPlayer + L".lnk", "not a link");
    const size_t logBefore = LogLineCount();

    const InstallOutcome outcome = RunInstallation(m_first.installer, kInstallDir);
    ExpectCompleted(outcome, PackedDatabaseLength(m_first));
    EXPECT_TRUE(g_bExistingInstall);
    EXPECT_EQ(std::wstring(g_szExistingProductName), name);

    ExpectInstalledFiles(m_first, &userData);
    ExpectUninstallEntry(name);
    ExpectAppPathAndProtocol();
    ExpectShortcuts(programs, {{name, L"vemeet.exe"}, {kPlayer, L"zqplayer.exe"}, {kExtra, L"docs\\readme.txt"}});
    ExpectShortcuts(CommonDesktopFolder(),
                    {{name, L"vemeet.exe"}, {kPlayer, L"zqplayer.exe"}, {kExtra, L"docs\\readme.txt"}});
    // the old service was stopped and removed, then installed and started anew
    ExpectServiceRunningFromInstallDir();
    EXPECT_EQ(RunsOf(L"meetctrl.exe"), (std::vector<std::wstring>{L"/install", L"", L"/uninstall", L"/install", L""}));
    EXPECT_EQ(RunsOf(L"PrnHelper.exe"), (std::vector<std::wstring>{L"install", L"uninstall", L"install"}));
    EXPECT_EQ(CompanionTrace::ReadNumber(CompanionTrace::kServiceKey, L"Starts", 0), 2u);
    EXPECT_EQ(CompanionTrace::ReadNumber(CompanionTrace::kServiceKey, L"Stops", 0), 1u);
    EXPECT_EQ(FakePrinters::DefaultPrinter(), kOfficePrinter);

    EXPECT_EQ(LogMessagesFrom(logBefore), Concatenated(OldServiceRemovalLog(), SuccessfulWorkerLog()));
}

TEST_F(EndToEnd, ProductRenamedThroughProdIniMovesTheClientShortcuts) {
    InstallFirst();
    const std::wstring oldName = kFirstNames.Chosen();
    const std::string userData = "meetings kept across the rename\r\n";
    WriteBytes(std::wstring(kInstallDir) + kDatabase, userData);
    const size_t logBefore = LogLineCount();

    const InstallOutcome outcome = RunInstallation(m_renamed.installer, kInstallDir);
    ExpectCompleted(outcome, PackedDatabaseLength(m_renamed));
    const std::wstring newName = kRenamedNames.Chosen();
    EXPECT_EQ(std::wstring(g_szExistingProductName), oldName);
    EXPECT_EQ(std::wstring(ProductConfig.m_szProductName), newName);

    ExpectInstalledFiles(m_renamed, &userData);
    // The client's desktop shortcut, the Programs folder and the client's
    // shortcut in it now carry the new name; the others moved with the folder.
    EXPECT_FALSE(IsFolder(ProgramsFolderOf(oldName)));
    ExpectShortcuts(ProgramsFolderOf(newName), {{newName, L"vemeet.exe"},
                                                {Lang(kIdsUninstall), L"Uninstall.exe"},
                                                {kPlayer, L"zqplayer.exe"},
                                                {kExtra, L"docs\\readme.txt"}});
    ExpectShortcuts(CommonDesktopFolder(),
                    {{newName, L"vemeet.exe"}, {kPlayer, L"zqplayer.exe"}, {kExtra, L"docs\\readme.txt"}});
    // a new uninstall entry; the old one is left as it was
    ExpectUninstallEntry(newName);
    ExpectUninstallEntry(oldName);
    ExpectAppPathAndProtocol();
    ExpectServiceRunningFromInstallDir();
    EXPECT_EQ(RunsOf(L"meetctrl.exe"), (std::vector<std::wstring>{L"/install", L"", L"/uninstall", L"/install", L""}));

    EXPECT_EQ(LogMessagesFrom(logBefore), Concatenated(OldServiceRemovalLog(), SuccessfulWorkerLog()));
}

TEST_F(EndToEnd, AnExceptionInTheSequenceEndsItWithoutTheCompletionReport) {
    InstallFirst();
    // The renamed product's installation must rename the old client shortcut
    // on the desktop; without it the rename raises a file error.
    ASSERT_TRUE(DeleteFileW((CommonDesktopFolder() + kFirstNames.Chosen() + L".lnk").c_str()));
    const size_t logBefore = LogLineCount();

    const InstallOutcome outcome = RunInstallation(m_renamed.installer, kInstallDir);
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(CodesOf(outcome.reports), std::vector<std::wstring>{L"60000 "});
    EXPECT_EQ(outcome.standardOutput, "");

    // Nothing after the shortcuts ran: no uninstall entry under the new name,
    // the streaming libraries still in the install directory.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + kRenamedNames.Chosen()));
    for (const wchar_t* library : kStreamingLibraries) EXPECT_TRUE(IsFile(std::wstring(kInstallDir) + library));
    std::vector<std::wstring> expected = Concatenated(OldServiceRemovalLog(), SuccessfulWorkerLog());
    expected.resize(expected.size() - 2);  // up to "RegService finish"
    EXPECT_EQ(LogMessagesFrom(logBefore), expected);
}

TEST_F(EndToEnd, AnExtractionFailureOnTheLastFileChangesNothingOnTheSystem) {
    const std::wstring folder = NewTempFolder();
    const std::wstring damagedInstaller = folder + L"\\setup_damaged.exe";
    const DamagedEntry damaged = WriteCopyWithDamagedLastEntry(m_first.installer, damagedInstaller);
    ASSERT_TRUE(damaged.made);
    const std::wstring lastFile = damaged.relativePath + damaged.fileName;

    const InstallOutcome outcome = RunInstallation(damagedInstaller, kInstallDir);
    RemoveTree(folder);
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(CodesOf(outcome.reports), std::vector<std::wstring>{L"60103 " + damaged.fileName});
    EXPECT_EQ(outcome.standardOutput, "");

    // the package was checked before anything was written: no file of it
    // is there, only the install log
    EXPECT_EQ(ListFiles(kInstallDir), std::vector<std::wstring>{L"installlog.txt"});
    // no registry value, no shortcut, no service, no system files
    for (const wchar_t* name : kFirstNames.byLanguage)
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + name));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPrefix) + kConfiguredName));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kAppPathKey));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kUrlProtocolKey));
    EXPECT_FALSE(IsFolder(ProgramsFolderOf(kFirstNames.Chosen())));
    EXPECT_EQ(FileNamesIn(CommonDesktopFolder()), std::vector<std::wstring>{});
    EXPECT_FALSE(QueryCompanionService().installed);
    EXPECT_TRUE(CompanionTrace::ReadRuns().empty());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, CompanionTrace::kRegisteredKey));
    for (const wchar_t* library : kStreamingLibraries) EXPECT_FALSE(IsFile(System32Folder() + library));

    // the log ends with the extraction error of the last file's first chunk
    const size_t packedSize = ReadBytes(m_first.tree + lastFile).size();
    const std::wstring sourceLength = std::to_wstring(std::min<size_t>(packedSize, 32768));
    EXPECT_EQ(LogMessagesFrom(0),
              (std::vector<std::wstring>{L"Start Uncompress", Lang(kIdsFileUncompressFailed) + kInstallDir +
                                                                  lastFile + L"usSrclen=" + sourceLength +
                                                                  L"ulUnziplen=0"}));
}

}  // namespace
