// Every kind of bad input: its message, its exit code, and no output file
// (nor a temporary one) left behind.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "VepackTestSupport.h"
#include "tools/VepackCli.h"

using namespace vepacktest;

namespace {

const char kValidProduct[] = "[product]\npublisher=Pub\nname=Name\ncode=zq\nplayer=0\noffer_launch=1\n";

struct Scenario {
    explicit Scenario(const TempDir& folder) : dir(folder) {}
    const TempDir& dir;
    std::string product = kValidProduct;
    std::vector<std::string> args;      // replaces the pack command when set
    std::vector<std::string> extraArgs;
    vepack::CliEnvironment environment;
    bool needsUnprivilegedUser = false;
};

struct BadInputCase {
    const char* name;
    std::function<void(Scenario&)> prepare;
    int exitCode;
    std::string message;  // expected in stderr
};

void AddPayloadFile(Scenario& scenario, const std::string& relative, const std::string& bytes = "data") {
    WriteFile(scenario.dir / ("payload/" + relative), bytes);
}

std::function<void(Scenario&)> Product(const std::string& text) {
    return [text](Scenario& scenario) { scenario.product = text; };
}

std::function<void(Scenario&)> PayloadName(const std::string& relative) {
    return [relative](Scenario& scenario) { AddPayloadFile(scenario, relative); };
}

std::function<void(Scenario&)> Stub(const std::string& bytes) {
    return [bytes](Scenario& scenario) { WriteFile(scenario.dir / "stub.exe", bytes); };
}

std::function<void(Scenario&)> Args(std::vector<std::string> args) {
    return [args](Scenario& scenario) { scenario.args = args; };
}

std::function<void(Scenario&)> ExtraArgs(std::vector<std::string> args) {
    return [args](Scenario& scenario) { scenario.extraArgs = args; };
}

std::string Repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

std::string MzWithBadLfanew() {
    std::string bytes = MakeFakePe(512);
    bytes[0x3C] = '\x00';
    bytes[0x3D] = '\x10';  // e_lfanew 0x1000, past the end
    return bytes;
}

std::string MzWithoutPeSignature() {
    std::string bytes = MakeFakePe(512);
    bytes[kFakePeOffset] = 'X';
    return bytes;
}

const std::vector<BadInputCase>& Cases() {
    static const std::vector<BadInputCase> cases = {
        // Usage errors.
        {"no arguments", Args({}), 2, "usage: vepack pack"},
        {"unknown command", Args({"pak"}), 2, "unknown command 'pak'"},
        {"missing --stub", [](Scenario& s) { s.args = {"pack", "--product", s.dir / "product.ini", "--out",
                                                       s.dir / "out/setup.exe", s.dir / "payload"}; },
         2, "pack needs --stub"},
        {"unknown option", ExtraArgs({"--levle", "3"}), 2, "unknown option '--levle'"},
        {"level out of range", ExtraArgs({"--level", "13"}), 2, "--level '13' is not a number from 1 to 12"},
        {"jobs zero", ExtraArgs({"--jobs", "0"}), 2, "--jobs '0' is not a number"},
        {"two folders", ExtraArgs({"second"}), 2, "pack takes 1 operand (FOLDER), got 2"},
        // Product description and configuration text.
        {"field holding ;", Product("[product]\nname=a;b\n"), 1, "product.ini: field 'name' contains ';'"},
        {"field 0 over 255", Product("[product]\npublisher=" + Repeat("中", 256) + "\n"), 1,
         "product.ini: field 'publisher' is 256 characters long; at most 255 fit"},
        {"field 3 over 255", Product("[product]\nplayer=" + Repeat("p", 256) + "\n"), 1,
         "product.ini: field 'player' is 256 characters long"},
        {"character outside 936", Product("[product]\nname=Smile\xF0\x9F\x98\x80\n"), 1,
         "product.ini: field 'name': character '\xF0\x9F\x98\x80' cannot be represented in code page 936"},
        {"character outside 1252", Product("[product]\ncodepage=1252\ncode=中\n"), 1,
         "product.ini: field 'code': character '中' cannot be represented in code page 1252"},
        {"text over 768 bytes", Product("[product]\nshortcut1_target=" + Repeat("x", 380) + "\nshortcut2_target=" +
                                        Repeat("y", 380) + "\n"),
         1, "product.ini: the configuration text is 769 bytes in code page 936; at most 768 fit"},
        {"unknown key", Product("[product]\npublsher=x\n"), 1, "product.ini:2: unknown key 'publsher'"},
        {"unknown section", Product("[prodcut]\nname=x\n"), 1, "product.ini:1: unknown section [prodcut]"},
        {"unknown code page", Product("[product]\ncodepage=12345\n"), 1, "product.ini: codepage: unknown code page 12345"},
        {"missing product", [](Scenario& s) { s.product.clear(); }, 1, "product.ini: cannot open the product description"},
        // Names Windows cannot hold.
        {"less-than", PayloadName("a<b.txt"), 1, "a<b.txt: character '<' not allowed"},
        {"greater-than", PayloadName("a>b.txt"), 1, "a>b.txt: character '>' not allowed"},
        {"colon", PayloadName("a:b.txt"), 1, "a:b.txt: character ':' not allowed"},
        {"quote", PayloadName("a\"b.txt"), 1, "a\"b.txt: character '\"' not allowed"},
        {"backslash", PayloadName("a\\b.txt"), 1, "a\\b.txt: character '\\' not allowed"},
        {"bar", PayloadName("a|b.txt"), 1, "a|b.txt: character '|' not allowed"},
        {"question mark", PayloadName("a?b.txt"), 1, "a?b.txt: character '?' not allowed"},
        {"asterisk", PayloadName("a*b.txt"), 1, "a*b.txt: character '*' not allowed"},
        {"control character", PayloadName("a\x01" "b.txt"), 1, "control character 1 not allowed"},
        {"trailing dot", PayloadName("name."), 1, "name.: Windows names cannot end with a dot or a space"},
        {"trailing space", PayloadName("name "), 1, "name : Windows names cannot end with a dot or a space"},
        {"trailing dot on a folder", PayloadName("dir./x.txt"), 1, "dir.: Windows names cannot end with a dot"},
        {"leading space", PayloadName(" name.txt"), 1, " name.txt: leading or trailing white space"},
        {"device CON", PayloadName("CON"), 1, "CON: reserved Windows device name"},
        {"device con.txt", PayloadName("con.txt"), 1, "con.txt: reserved Windows device name"},
        {"device Lpt1.log", PayloadName("Lpt1.log"), 1, "Lpt1.log: reserved Windows device name"},
        {"device folder aux", PayloadName("aux/x.txt"), 1, "aux: reserved Windows device name"},
        {"device com9", PayloadName("sub/com9.tar.gz"), 1, "com9.tar.gz: reserved Windows device name"},
        {"not UTF-8", PayloadName("bad\xFF.txt"), 1, "name is not valid UTF-8"},
        {"case collision", [](Scenario& s) { AddPayloadFile(s, "Same.txt"); AddPayloadFile(s, "same.txt"); }, 1,
         "names differ only in case"},
        // Size limits.
        {"package reaching the limit",
         [](Scenario& s) { AddPayloadFile(s, "big.bin", RandomBytes(20000, 3)); s.environment.sizeLimit = 16384; },
         1, "setup.exe: the installer would reach 16384 bytes"},
        {"stub reaching the limit", [](Scenario& s) { WriteFile(s.dir / "stub.exe", MakeFakeStub(20000));
                                                      s.environment.sizeLimit = 16384; },
         1, "the installer would reach 16384 bytes"},
        {"chunk payload over the limit",
         [](Scenario& s) { AddPayloadFile(s, "random.bin", RandomBytes(5000, 4)); s.environment.maxChunkPayload = 1000; },
         1, "random.bin: chunk 0 does not compress into 1000 bytes"},
        // Files.
        {"unreadable file",
         [](Scenario& s) { AddPayloadFile(s, "secret.txt"); chmod((s.dir / "payload/secret.txt").c_str(), 0);
                           s.needsUnprivilegedUser = true; },
         1, "secret.txt: cannot read the file"},
        {"missing folder", [](Scenario& s) { s.extraArgs = {}; s.args = {"pack", "--stub", s.dir / "stub.exe",
                              "--product", s.dir / "product.ini", "--out", s.dir / "out/setup.exe",
                              s.dir / "nowhere"}; },
         1, "nowhere: not a readable folder"},
        {"stub not PE", Stub("just some text, not a program"), 1, "stub.exe: the stub is not a PE file"},
        {"stub with bad e_lfanew", Stub(MzWithBadLfanew()), 1, "stub.exe: the stub is not a PE file"},
        {"stub without PE signature", Stub(MzWithoutPeSignature()), 1, "stub.exe: the stub is not a PE file"},
        {"missing stub", [](Scenario& s) { unlink((s.dir / "stub.exe").c_str()); }, 1, "stub.exe: cannot open"},
    };
    return cases;
}

}  // namespace

TEST(BadInput, EachGivesItsMessageExitCodeAndNoOutput) {
    for (const BadInputCase& testCase : Cases()) {
        SCOPED_TRACE(testCase.name);
        TempDir dir;
        Scenario scenario(dir);
        AddPayloadFile(scenario, "ok.txt", "fine");
        WriteFile(dir / "stub.exe", MakeFakeStub(1024));
        WriteFile(dir / "out/placeholder", "");
        unlink((dir / "out/placeholder").c_str());
        scenario.args = {"pack", "--stub", dir / "stub.exe", "--product", dir / "product.ini",
                         "--out", dir / "out/setup.exe", dir / "payload"};
        testCase.prepare(scenario);
        if (scenario.needsUnprivilegedUser && geteuid() == 0) continue;  // root reads every file
        if (!scenario.product.empty()) WriteFile(dir / "product.ini", scenario.product);
        std::vector<std::string> args = scenario.args;
        args.insert(args.end(), scenario.extraArgs.begin(), scenario.extraArgs.end());

        std::ostringstream out, err;
        const int code = vepack::RunVepack(args, out, err, scenario.environment);
        EXPECT_EQ(code, testCase.exitCode);
        EXPECT_NE(err.str().find(testCase.message), std::string::npos) << err.str();
        EXPECT_TRUE(FolderEntries(dir / "out").empty());
    }
}

TEST(BadInput, FailedPackLeavesAnExistingOutputUntouched) {
    TempDir dir;
    WriteFile(dir / "payload/CON", "device name");
    WriteFile(dir / "stub.exe", MakeFakeStub(1024));
    WriteFile(dir / "product.ini", kValidProduct);
    WriteFile(dir / "out/setup.exe", "previous installer");
    std::ostringstream out, err;
    const int code = vepack::RunVepack({"pack", "--stub", dir / "stub.exe", "--product", dir / "product.ini",
                                        "--out", dir / "out/setup.exe", dir / "payload"},
                                       out, err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadFile(dir / "out/setup.exe"), "previous installer");
    EXPECT_EQ(FolderEntries(dir / "out"), std::vector<std::string>{"setup.exe"});
}

TEST(BadInput, BinaryReportsUsageAndFailureCodes) {
    EXPECT_EQ(RunVepackBinary({}).exitCode, 2);
    const ProgramResult help = RunVepackBinary({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: vepack pack"), std::string::npos);
    const ProgramResult missing = RunVepackBinary({"verify", "/nonexistent/setup.exe"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("/nonexistent/setup.exe: cannot open"), std::string::npos) << missing.err;
}
