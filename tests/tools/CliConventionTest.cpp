// The command line behaves as scripts expect: help and version on stdout
// with exit 0, usage errors with exit 2 naming everything that is missing
// and suggesting the nearest name, failures with exit 1.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "VeVersion.h"
#include "VepackTestSupport.h"
#include "tools/NearestName.h"
#include "tools/StubLocation.h"
#include "tools/VepackCli.h"

using namespace vepacktest;

namespace {

enum Stream { kOut, kErr };

struct CliCase {
    std::vector<std::string> args;
    int exitCode;
    Stream stream;
    std::string expected;     // in that stream
    std::string notExpected;  // in neither stream; may be empty
};

const std::vector<CliCase>& Cases() {
    static const std::vector<CliCase> cases = {
        // Help and version.
        {{"--help"}, 0, kOut, "usage: vepack pack", ""},
        {{"-h"}, 0, kOut, "vepack --help | --version", ""},
        {{"help"}, 0, kOut, "'vepack help COMMAND'", ""},
        {{"help", "pack"}, 0, kOut, "usage: vepack pack [--stub STUB.exe] --product", "vepack list"},
        {{"help", "verify"}, 0, kOut, "usage: vepack verify [--codepage N] SETUP.exe", ""},
        {{"pack", "--help"}, 0, kOut, "--strict", ""},
        {{"pack", "--out", "x", "-h"}, 0, kOut, "usage: vepack pack", ""},
        {{"extract", "--help"}, 0, kOut, "usage: vepack extract [--codepage N] SETUP.exe DIR", ""},
        {{"--version"}, 0, kOut, std::string("vepack ") + VE_VERSION_TEXT + "\n", ""},
        // Usage errors: everything missing named at once.
        {{}, 2, kErr, "usage: vepack pack", ""},
        {{"pack"}, 2, kErr, "pack needs --stub, --product, --out and FOLDER (no installed stub beside vepack)", ""},
        {{"pack", "--stub", "s.exe"}, 2, kErr, "pack needs --product, --out and FOLDER\n", "no installed stub"},
        {{"pack", "--stub", "s.exe", "--product", "p.ini", "dir"}, 2, kErr, "pack needs --out\n", ""},
        {{"pack", "--stub", "s", "--product", "p", "--out", "o", "a", "b"}, 2, kErr,
         "pack takes 1 operand (FOLDER), got 2", ""},
        {{"list"}, 2, kErr, "list needs SETUP.exe", ""},
        {{"extract", "setup.exe"}, 2, kErr, "extract needs DIR", ""},
        {{"extract"}, 2, kErr, "extract needs SETUP.exe and DIR", ""},
        {{"verify", "a.exe", "b.exe"}, 2, kErr, "verify takes 1 operand (SETUP.exe), got 2", ""},
        {{"help", "pack", "list"}, 2, kErr, "help takes at most one command", ""},
        {{"pack", "--out"}, 2, kErr, "--out needs a value", ""},
        {{"list", "--codepage", "x", "a.exe"}, 2, kErr, "--codepage 'x' is not a number", ""},
        // The nearest name.
        {{"pak"}, 2, kErr, "unknown command 'pak' (did you mean 'pack'?)", ""},
        {{"lsit", "a.exe"}, 2, kErr, "unknown command 'lsit' (did you mean 'list'?)", ""},
        {{"verfy", "a.exe"}, 2, kErr, "(did you mean 'verify'?)", ""},
        {{"Extract"}, 2, kErr, "(did you mean 'extract'?)", ""},
        {{"help", "extrct"}, 2, kErr, "unknown command 'extrct' (did you mean 'extract'?)", ""},
        {{"install"}, 2, kErr, "unknown command 'install'", "did you mean"},
        {{"pack", "--levle", "3"}, 2, kErr, "unknown option '--levle' for pack (did you mean '--level'?)", ""},
        {{"pack", "--strcit"}, 2, kErr, "(did you mean '--strict'?)", ""},
        {{"list", "--quiet", "a.exe"}, 2, kErr, "unknown option '--quiet' for list", "did you mean"},
        {{"--verison"}, 2, kErr, "unknown option '--verison' (did you mean '--version'?)", ""},
        // Failures.
        {{"verify", "/nonexistent/setup.exe"}, 1, kErr, "/nonexistent/setup.exe: cannot open", ""},
    };
    return cases;
}

}  // namespace

TEST(CliConvention, ExitCodesStreamsAndMessages) {
    for (const CliCase& testCase : Cases()) {
        std::string name;
        for (const std::string& arg : testCase.args) name += arg + " ";
        SCOPED_TRACE(name);
        const ProgramResult result = RunVepackHere(testCase.args);
        EXPECT_EQ(result.exitCode, testCase.exitCode);
        const std::string& stream = testCase.stream == kOut ? result.out : result.err;
        EXPECT_NE(stream.find(testCase.expected), std::string::npos) << result.out << result.err;
        if (testCase.exitCode == 0) {
            EXPECT_EQ(result.err, "");
        }
        if (!testCase.notExpected.empty()) {
            EXPECT_EQ((result.out + result.err).find(testCase.notExpected), std::string::npos)
                << result.out << result.err;
        }
    }
}

TEST(CliConvention, BinaryHelpAndVersionChainInAShell) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help", "pack"}, {"pack", "--help"}, {"--version"}}) {
        SCOPED_TRACE(args.front());
        const ProgramResult result = RunVepackBinary(args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_FALSE(result.out.empty());
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliConvention, NearestNameAllowsATypoNotAnotherWord) {
    const struct {
        std::string typed;
        std::string nearest;
    } cases[] = {
        {"pak", "pack"},           {"pakc", "pack"},     {"PACK", "pack"},     {"verfiy", "verify"},
        {"publsher", "publisher"}, {"offer_lunch", "offer_launch"},             {"shortcut1_targt", "shortcut1_target"},
        {"x", ""},                 {"install", ""},      {"publish_date", ""}, {"", ""},
    };
    const std::vector<std::string> names = {"pack",           "list",           "verify",       "extract",
                                            "publisher",      "offer_launch",   "shortcut1_target",
                                            "shortcut2_target", "codepage"};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        EXPECT_EQ(vepack::NearestName(testCase.typed, names), testCase.nearest);
    }
    EXPECT_EQ(vepack::EditDistance("pakc", "pack"), 1u);  // a swap counts once
    EXPECT_EQ(vepack::EditDistance("kitten", "sitting"), 3u);
}

// Installed by `cmake --install`: bin/vepack finds share/vepack/setupstub.exe.
TEST(CliConvention, InstalledVepackFindsItsStub) {
    TempDir prefix;
    const std::string program = prefix / "bin/vepack";
    WriteFile(program, ReadFile(VEPACK_PATH));
    chmod(program.c_str(), 0755);
    EXPECT_EQ(vepack::StubBesideProgram(program), prefix / "bin/../share/vepack/setupstub.exe");

    TempDir dir;
    std::vector<std::string> args = PreparePack(dir, "[product]\ncode=zq\nplayer=0\n", {{"a.txt", "a"}});
    args.erase(args.begin() + 1, args.begin() + 3);  // no --stub
    const ProgramResult withoutStub = RunProgram(program, args);
    EXPECT_EQ(withoutStub.exitCode, 2);
    EXPECT_NE(withoutStub.err.find("pack needs --stub (no installed stub at " + prefix.Path() + "/bin/../share/vepack/setupstub.exe)"),
              std::string::npos)
        << withoutStub.err;

    WriteFile(prefix / "share/vepack/setupstub.exe", MakeFakeStub(4096));
    const ProgramResult pack = RunProgram(program, args);
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    const ProgramResult list = RunProgram(program, {"list", dir / "out/setup.exe"});
    EXPECT_NE(list.out.find(std::string("4096 bytes, installer stub version ") + VE_VERSION_TEXT), std::string::npos)
        << list.out;
}
