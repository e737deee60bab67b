// pack never destroys its inputs: an output that is the stub, the product
// description, a payload file, inside the packed folder or not a regular
// file is refused before anything is written; the product description is
// read with a limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "VepackTestSupport.h"

using namespace vepacktest;

namespace {

const char kProduct[] = "[product]\ncode=zq\nplayer=0\noffer_launch=0\n";

struct OutputCase {
    const char* name;
    // Returns the --out to use; may create links or special files.
    std::function<std::string(const TempDir&)> out;
    std::string message;
};

const std::vector<OutputCase>& OutputCases() {
    static const std::vector<OutputCase> cases = {
        {"the stub", [](const TempDir& d) { return d / "stub.exe"; }, "the output is the stub"},
        {"the stub by another path", [](const TempDir& d) { return d / "out/../stub.exe"; }, "the output is the stub"},
        {"a hard link to the stub",
         [](const TempDir& d) {
             link((d / "stub.exe").c_str(), (d / "out/setup.exe").c_str());
             return d / "out/setup.exe";
         },
         "the output is the stub"},
        {"a symbolic link to the product description",
         [](const TempDir& d) {
             symlink((d / "product.ini").c_str(), (d / "out/setup.exe").c_str());
             return d / "out/setup.exe";
         },
         "the output is the product description"},
        {"the product description", [](const TempDir& d) { return d / "product.ini"; },
         "the output is the product description"},
        {"a payload file", [](const TempDir& d) { return d / "payload/a.txt"; }, "lies inside the packed folder"},
        {"a new file in the packed folder", [](const TempDir& d) { return d / "payload/setup.exe"; },
         "lies inside the packed folder"},
        {"a new file in a subfolder of it", [](const TempDir& d) { return d / "payload/sub/setup.exe"; },
         "lies inside the packed folder"},
        {"the packed folder through a link",
         [](const TempDir& d) {
             symlink((d / "payload").c_str(), (d / "out/alias").c_str());
             return d / "out/alias/setup.exe";
         },
         "lies inside the packed folder"},
        {"a hard link to a payload file",
         [](const TempDir& d) {
             link((d / "payload/sub/b.txt").c_str(), (d / "out/setup.exe").c_str());
             return d / "out/setup.exe";
         },
         "the output is the payload file"},
        {"a FIFO",
         [](const TempDir& d) {
             mkfifo((d / "out/setup.exe").c_str(), 0600);
             return d / "out/setup.exe";
         },
         "exists and is not a regular file"},
        {"a device", [](const TempDir&) { return std::string("/dev/null"); }, "exists and is not a regular file"},
        {"a folder",
         [](const TempDir& d) {
             mkdir((d / "out/setup.exe").c_str(), 0777);
             return d / "out/setup.exe";
         },
         "the output is a folder"},
    };
    return cases;
}

// Every file under `folder` with its content, and what kind each entry is.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> snapshot = ReadTree(folder);
    for (const std::string& name : FolderEntries(folder + "/out")) {
        struct stat info;
        lstat((folder + "/out/" + name).c_str(), &info);
        snapshot["out/" + name + " mode"] = std::to_string(info.st_mode & S_IFMT);
    }
    return snapshot;
}

}  // namespace

TEST(InputSafety, OutputThatWouldReplaceAnInputIsRefusedFirst) {
    for (const OutputCase& testCase : OutputCases()) {
        SCOPED_TRACE(testCase.name);
        TempDir dir;
        std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "payload a"}, {"sub/b.txt", "b"}});
        const std::string out = testCase.out(dir);
        args[6] = out;
        const std::map<std::string, std::string> before = Snapshot(dir.Path());
        const ProgramResult result = RunVepackHere(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(testCase.message), std::string::npos) << result.err;
        EXPECT_EQ(Snapshot(dir.Path()), before);  // no input changed, no temporary file left
    }
}

TEST(InputSafety, ProductDescriptionThatIsNoSmallRegularFile) {
    TempDir dir;
    std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "a"}});
    mkfifo((dir / "fifo.ini").c_str(), 0600);
    WriteFile(dir / "huge.ini", "[product]\n; " + std::string(70000, 'x') + "\n");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir / "fifo.ini", "fifo.ini: the product description is not a regular file"},
        {"/dev/zero", "/dev/zero: the product description is not a regular file"},
        {dir / "huge.ini", "huge.ini: the product description is larger than 65536 bytes"},
        {dir / "payload", "payload: the product description is not a regular file"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        args[4] = testCase.path;
        const ProgramResult result = RunVepackHere(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(testCase.message), std::string::npos) << result.err;
        EXPECT_TRUE(FolderEntries(dir / "out").empty());
    }
}

TEST(InputSafety, StubOrInstallerThatIsAFifoDoesNotHang) {
    TempDir dir;
    std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "a"}});
    mkfifo((dir / "fifo.exe").c_str(), 0600);
    args[2] = dir / "fifo.exe";
    const ProgramResult pack = RunVepackHere(args);
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_NE(pack.err.find("fifo.exe: not a regular file"), std::string::npos) << pack.err;
    const ProgramResult verify = RunVepackHere({"verify", dir / "fifo.exe"});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_NE(verify.err.find("fifo.exe: not a regular file"), std::string::npos) << verify.err;
}

TEST(InputSafety, AnExistingRegularOutputIsReplacedWhole) {
    TempDir dir;
    std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "a"}});
    WriteFile(dir / "out/setup.exe", "an older installer");
    ASSERT_EQ(RunVepackHere(args).exitCode, 0);
    EXPECT_EQ(RunVepackBinary({"verify", dir / "out/setup.exe"}).exitCode, 0);
    EXPECT_EQ(FolderEntries(dir / "out"), std::vector<std::string>{"setup.exe"});
}
