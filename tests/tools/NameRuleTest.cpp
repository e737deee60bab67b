// pack, verify and extract accept exactly the entries the installer
// accepts: one rule for names (format/PackageLayout.h) and one path budget
// below a typical install directory, every offender reported in one run.
#include <gtest/gtest.h>

#include "VepackTestSupport.h"
#include "format/PackageLayout.h"

using namespace vepacktest;

namespace {

const char kProduct[] = "[product]\ncode=zq3100\nplayer=0\noffer_launch=0\n";

// "C:\Program Files (x86)\zq3100\" has 30 units: an entry's path may have
// 229, its folder (with the final "\") 217.
constexpr std::size_t kInstallDirUnits = 30;

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// relativepath ("a\b\") and filename of an entry, as the index holds them.
struct IndexName {
    const char* name;
    std::string relativepath;
    std::string filename;
    std::string offender;  // expected in the message; empty: accepted
};

const std::vector<IndexName>& IndexNames() {
    static const std::vector<IndexName> cases = {
        {"plain", "docs\\", "readme.txt", ""},
        {"longest path", Repeat('d', 200) + "\\", Repeat('f', 28), ""},
        {"longest folder", Repeat('d', 216) + "\\", "x", ""},
        {"dot dot", "..\\..\\", "file.txt", "'..': a name of only dots"},
        {"dot", ".\\", "file.txt", "'.': a name of only dots"},
        {"CON", "", "CON", "'CON': reserved Windows device name"},
        {"CONIN$", "", "CONIN$", "'CONIN$': reserved"},
        {"CONOUT$ with extension", "", "conout$.txt", "reserved Windows device name"},
        {"CLOCK$", "", "CLOCK$", "'CLOCK$': reserved"},
        {"device folder", "aux\\", "x.txt", "'aux': reserved"},
        {"COM superscript", "", "COM\xC2\xB9", "reserved Windows device name"},
        {"colon", "", "a:b", "character not allowed"},
        {"absolute folder", "\\", "x.txt", "'': empty name"},
        {"trailing dot", "dir.\\", "x.txt", "'dir.': Windows names cannot end with a dot"},
        {"no trailing backslash", "dir", "x.txt", "relative path does not end with"},
        {"path one unit too long", Repeat('d', 200) + "\\", Repeat('f', 29), "path of 230 UTF-16 units too long"},
        {"folder one unit too long", Repeat('d', 217) + "\\", "x", "folder at most 217"},
        {"printer settings go to the Windows directory", Repeat('d', 240) + "\\", "zq3100Printer.ini", ""},
    };
    return cases;
}

}  // namespace

TEST(NameRule, VerifyAndExtractRefuseWhatTheInstallerRefuses) {
    TempDir dir;
    const std::vector<std::string> pack = PreparePack(dir, kProduct, {{"a.txt", "first"}, {"b.txt", "second"}});
    ASSERT_EQ(RunVepackHere(pack).exitCode, 0);
    const std::string good = ReadFile(dir / "out/setup.exe");
    for (const IndexName& testCase : IndexNames()) {
        SCOPED_TRACE(testCase.name);
        WriteFile(dir / "renamed.exe", WithIndex(good, [&](std::vector<vepack::IndexEntry>& entries) {
                      entries[2].relativepath = testCase.relativepath;
                      entries[2].filename = testCase.filename;
                  }));
        const ProgramResult verify = RunVepackBinary({"verify", dir / "renamed.exe"});
        const std::string target = dir / ("extracted/" + std::string(testCase.name));
        const ProgramResult extract = RunVepackBinary({"extract", dir / "renamed.exe", target});
        if (testCase.offender.empty()) {
            EXPECT_EQ(verify.exitCode, 0) << verify.err;
            EXPECT_EQ(extract.exitCode, 0) << extract.err;
        } else {
            EXPECT_EQ(verify.exitCode, 1);
            EXPECT_NE(verify.err.find("entry 2 ("), std::string::npos) << verify.err;
            EXPECT_NE(verify.err.find(testCase.offender), std::string::npos) << verify.err;
            EXPECT_EQ(extract.exitCode, 1);
            EXPECT_NE(extract.err.find(testCase.offender), std::string::npos) << extract.err;
            EXPECT_FALSE(FileExists(target + "/a.txt"));  // nothing written, not even the sound entry
        }
    }
}

TEST(NameRule, VerifyNamesEveryRefusedEntry) {
    TempDir dir;
    const std::vector<std::string> pack =
        PreparePack(dir, kProduct, {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}, {"d.txt", "d"}});
    ASSERT_EQ(RunVepackHere(pack).exitCode, 0);
    WriteFile(dir / "bad.exe", WithIndex(ReadFile(dir / "out/setup.exe"), [](std::vector<vepack::IndexEntry>& e) {
                  e[1].filename = "CONIN$";
                  e[3].relativepath = "..\\";
                  e[4].filename = "x?";
              }));
    const ProgramResult verify = RunVepackBinary({"verify", dir / "bad.exe"});
    EXPECT_EQ(verify.exitCode, 1);
    for (const char* entry : {"entry 1 (CONIN$)", "entry 3 (..\\c.txt)", "entry 4 (x?)", "3 entries the installer refuses"}) {
        EXPECT_NE(verify.err.find(entry), std::string::npos) << entry << "\n" << verify.err;
    }
}

TEST(NameRule, PackReportsEveryBadNameInOneRun) {
    TempDir dir;
    const std::vector<std::string> pack = PreparePack(
        dir, kProduct,
        {{"good.txt", "ok"},
         {"CONIN$", "x"},
         {"CLOCK$.log", "x"},
         {"lpt3.txt", "x"},
         {"dir./x.txt", "x"},
         {"bad?/NUL/y.txt", "x"},
         {"Case.txt", "x"},
         {"case.TXT", "x"},
         {Repeat('d', 200) + "/" + Repeat('f', 28), "fits"},
         {Repeat('e', 200) + "/" + Repeat('f', 29), "too long"},
         {Repeat('g', 100) + "/" + Repeat('h', 117) + "/x", "folder too long"}});
    const ProgramResult result = RunVepackHere(pack);
    EXPECT_EQ(result.exitCode, 1);
    const char* expected[] = {
        "CONIN$: reserved Windows device name", "CLOCK$.log: reserved Windows device name",
        "lpt3.txt: reserved Windows device name", "dir.: Windows names cannot end with a dot",
        "bad?: character '?' not allowed", "NUL: reserved Windows device name", "same Windows name as", "path of 230 UTF-16 units too long",
        "its folder at most 217", "9 errors; no installer written"};
    for (const char* message : expected) {
        EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
    EXPECT_EQ(result.err.find(Repeat('d', 200)), std::string::npos) << result.err;
    EXPECT_TRUE(FolderEntries(dir / "out").empty());
}

TEST(NameRule, PathBudgetFollowsTheProductCode) {
    // 229 units fit below "C:\Program Files (x86)\zq3100\"; with a code of
    // 12 units the same path is 6 units over.
    EXPECT_TRUE(EntryPathFits(kInstallDirUnits, 201, 28));
    EXPECT_FALSE(EntryPathFits(kInstallDirUnits, 201, 29));
    EXPECT_EQ(TypicalInstallDirUnits(6), kInstallDirUnits);
    TempDir dir;
    const std::map<std::string, std::string> payload = {{Repeat('d', 200) + "/" + Repeat('f', 28), "x"}};
    EXPECT_EQ(RunVepackHere(PreparePack(dir, kProduct, payload)).exitCode, 0);
    TempDir longer;
    const ProgramResult result =
        RunVepackHere(PreparePack(longer, "[product]\ncode=zq3100-long1\nplayer=0\noffer_launch=0\n", payload));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("at most 223 units"), std::string::npos) << result.err;
}
