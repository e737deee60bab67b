// What the installer will do with the product and the payload: fields that
// would leave their folder are refused, what the vendor may not expect is a
// warning, and --strict turns warnings into a refusal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "VepackTestSupport.h"

using namespace vepacktest;

namespace {

// A product whose payload holds what it needs: no warning.
const char kSoundProduct[] =
    "[product]\nname=Meeting\ncode=zq3100\nplayer=Player\noffer_launch=1\nclient_shortcuts=1\n"
    "shortcut1_name=Guide\nshortcut1_target=docs\\readme.txt\n";
const std::map<std::string, std::string> kSoundPayload = {
    {"vemeet.exe", "client"}, {"Uninstall.exe", "uninstaller"}, {"zqplayer.exe", "player"},
    {"docs/readme.txt", "read me"}};

struct WarningCase {
    const char* name;
    std::string product;                       // empty: kSoundProduct
    std::map<std::string, std::string> add;    // payload files added to kSoundPayload
    std::vector<std::string> remove;           // payload files taken out
    bool error;                                // refused even without --strict
    std::string message;
};

std::string With(const std::string& line) { return std::string(kSoundProduct) + line + "\n"; }

std::string Without(const std::string& key, const std::string& replacement) {
    std::string product = kSoundProduct;
    const std::size_t start = product.find(key + "=");
    product.replace(start, product.find('\n', start) - start, replacement);
    return product;
}

const std::vector<WarningCase>& Cases() {
    static const std::vector<WarningCase> cases = {
        {"sound", "", {}, {}, false, ""},
        // Warnings.
        {"no client with client shortcuts", "", {}, {"vemeet.exe"}, false,
         "warning: no vemeet.exe in the payload, while client_shortcuts=1 makes shortcuts to it"},
        {"no client with a launch offered", Without("client_shortcuts", "client_shortcuts=0"), {}, {"vemeet.exe"},
         false, "no vemeet.exe in the payload, while the finished dialog offers to start it"},
        {"no uninstaller", "", {}, {"Uninstall.exe"}, false, "warning: no Uninstall.exe in the payload"},
        {"no player program", "", {}, {"zqplayer.exe"}, false, "no zqplayer.exe in the payload"},
        {"empty player name", Without("player", "player="), {}, {}, false,
         "field 'player' is empty: the installer makes a shortcut named '.lnk'"},
        {"shortcut target missing", "", {}, {"docs/readme.txt"}, false,
         "field 'shortcut1_target' 'docs\\readme.txt' is not in the payload"},
        {"user database", "", {{"vemeet.db", "db"}}, {}, false,
         "vemeet.db: vemeet.db is installed only where none exists"},
        {"user database in other case", "", {{"data/VEMEET.DB", "db"}}, {}, false, "VEMEET.DB: vemeet.db is installed"},
        {"empty folder", "", {{"empty/.keep", ""}}, {}, false, ""},  // a hidden file is a file: no warning
        {"empty code", Without("code", "code="), {}, {}, false, "field 'code' is empty"},
        // Refused: the field would leave its folder.
        {"name with a separator", Without("name", "name=..\\..\\PWN"), {}, {}, true,
         "field 'name' '..\\..\\PWN' is not a plain name"},
        {"code dot dot", Without("code", "code=.."), {}, {}, true, "field 'code' '..' is not a plain name"},
        {"player device name", Without("player", "player=CON"), {}, {}, true,
         "field 'player' 'CON' is not a plain name: reserved Windows device name"},
        {"shortcut name with colon", Without("shortcut1_name", "shortcut1_name=C:x"), {}, {}, true,
         "field 'shortcut1_name' 'C:x' is not a plain name"},
        {"shortcut name too long for a file", Without("shortcut1_name", "shortcut1_name=" + std::string(256, 'n')),
         {}, {}, true, "is not a plain name: longer than 255 UTF-16 units"},
        {"target leaving upwards", Without("shortcut1_target", "shortcut1_target=..\\..\\cmd.exe"), {}, {}, true,
         "field 'shortcut1_target' '..\\..\\cmd.exe' leaves the install directory"},
        {"target on a drive", Without("shortcut1_target", "shortcut1_target=C:\\Windows\\x.exe"), {}, {}, true,
         "leaves the install directory"},
        {"absolute target", Without("shortcut1_target", "shortcut1_target=\\x.exe"), {}, {}, true,
         "leaves the install directory"},
        {"second shortcut target", With("shortcut2_name=Two\nshortcut2_target=a/../../b"), {}, {}, true,
         "field 'shortcut2_target' 'a/../../b' leaves the install directory"},
    };
    return cases;
}

}  // namespace

TEST(PackWarning, EachFindingAndStrict) {
    for (const WarningCase& testCase : Cases()) {
        SCOPED_TRACE(testCase.name);
        std::map<std::string, std::string> payload = kSoundPayload;
        for (const auto& file : testCase.add) payload[file.first] = file.second;
        for (const std::string& file : testCase.remove) payload.erase(file);
        for (bool strict : {false, true}) {
            SCOPED_TRACE(strict ? "--strict" : "default");
            TempDir dir;
            std::vector<std::string> args =
                PreparePack(dir, testCase.product.empty() ? kSoundProduct : testCase.product, payload);
            if (strict) args.insert(args.begin() + 1, "--strict");
            const ProgramResult result = RunVepackHere(args);
            const bool refused = testCase.error || (strict && !testCase.message.empty());
            EXPECT_EQ(result.exitCode, refused ? 1 : 0) << result.err;
            EXPECT_EQ(FileExists(dir / "out/setup.exe"), !refused);
            if (testCase.message.empty()) {
                EXPECT_EQ(result.err, "");
            } else {
                EXPECT_NE(result.err.find(testCase.message), std::string::npos) << result.err;
            }
            if (strict && !testCase.error && !testCase.message.empty()) {
                EXPECT_NE(result.err.find("refused by --strict; no installer written"), std::string::npos)
                    << result.err;
            }
        }
    }
}

TEST(PackWarning, SkippedLinksAndDroppedFoldersAreNamed) {
    TempDir dir;
    std::vector<std::string> args = PreparePack(dir, kSoundProduct, kSoundPayload);
    mkdir((dir / "payload/empty").c_str(), 0777);
    mkdir((dir / "payload/nested").c_str(), 0777);
    mkdir((dir / "payload/nested/deeper").c_str(), 0777);
    symlink("vemeet.exe", (dir / "payload/link.exe").c_str());
    symlink("/etc", (dir / "payload/etc").c_str());
    const ProgramResult result = RunVepackHere(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> messages = {
        "warning: " + dir / "payload/link.exe: symbolic link skipped", "payload/etc: symbolic link skipped",
        "payload/empty: empty folder dropped", "payload/nested: empty folder dropped"};
    for (const std::string& message : messages) {
        EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
    EXPECT_EQ(result.err.find("nested/deeper"), std::string::npos) << result.err;  // its topmost empty folder only
    EXPECT_NE(result.out.find("4 files"), std::string::npos);
    EXPECT_NE(result.out.find(", 4 warnings"), std::string::npos) << result.out;
}

TEST(PackWarning, StubFieldsAndNamesAllReportedInOneRun) {
    TempDir dir;
    std::map<std::string, std::string> payload = kSoundPayload;
    payload["NUL"] = "x";
    payload["a|b"] = "x";
    std::string product = Without("name", "name=a/b");
    product = product.substr(0, product.find("code=")) + "code=..\n" + product.substr(product.find("player="));
    const std::vector<std::string> args = PreparePack(dir, product, payload);
    WriteFile(dir / "stub.exe", MakeFakePe(2048));
    const ProgramResult result = RunVepackHere(args);
    EXPECT_EQ(result.exitCode, 1);
    for (const char* message : {"field 'name' 'a/b'", "field 'code' '..'", "NUL: reserved", "a|b: character '|'",
                                "stub.exe: not an installer stub of this project", "5 errors; no installer written"}) {
        EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
}
