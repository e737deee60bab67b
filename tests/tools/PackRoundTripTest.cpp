// Packing a varied tree, then verifying and extracting it with the vepack
// binary, gives the same tree back; the entry order is the documented one;
// the bytes do not depend on the number of threads.
#include <gtest/gtest.h>

#include "VepackTestSupport.h"
#include "tools/ByteSource.h"
#include "tools/CodePage.h"
#include "tools/PackageReader.h"
#include "tools/PackageWriter.h"

using namespace vepacktest;

namespace {

void WriteVariedTree(const std::string& root) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + " of a compressible text\r\n";
    WriteFile(root + "/readme.txt", text);
    WriteFile(root + "/empty.dat", "");
    WriteFile(root + "/exact32768.bin", std::string(32768, 'x'));
    WriteFile(root + "/plus32769.bin", std::string(32768, 'y') + "z");
    WriteFile(root + "/random.bin", RandomBytes(200000, 7));
    WriteFile(root + "/中文.txt", "中文内容");
    WriteFile(root + "/é.txt", "accent");
    WriteFile(root + "/amd64/driver.sys", RandomBytes(1000, 8) + std::string(5000, '\0'));
    WriteFile(root + "/pcres/common/skin.png", RandomBytes(70000, 9));
    WriteFile(root + "/pcres/common/深/层/file.ini", "[a]\r\nb=c\r\n");
    WriteFile(root + "/a0.txt", "sorts after a/ and before b");
    WriteFile(root + "/a/inner.txt", "inner");
}

void WriteProduct(const std::string& path) {
    WriteFile(path,
              "\xEF\xBB\xBF[product]\npublisher=厂商\nname=会议客户端\ncode=zq3100\nplayer=播放器\n"
              "offer_launch=1\nclient_shortcuts=1\ncodepage=936\n");
}

}  // namespace

TEST(PackRoundTrip, VerifyAndExtractGiveTheSameTree) {
    TempDir dir;
    WriteVariedTree(dir / "payload");
    WriteProduct(dir / "product.ini");
    WriteFile(dir / "stub.exe", MakeFakeStub(4096));

    const ProgramResult pack = RunVepackBinary({"pack", "--stub", dir / "stub.exe", "--product", dir / "product.ini",
                                                "--out", dir / "setup.exe", dir / "payload"});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    EXPECT_EQ(ReadFile(dir / "setup.exe").size() % 8, 0u);

    const ProgramResult verify = RunVepackBinary({"verify", dir / "setup.exe"});
    EXPECT_EQ(verify.exitCode, 0) << verify.err;
    EXPECT_NE(verify.out.find("OK, 12 files"), std::string::npos) << verify.out;

    const ProgramResult extract = RunVepackBinary({"extract", dir / "setup.exe", dir / "extracted"});
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    EXPECT_EQ(ReadTree(dir / "extracted"), ReadTree(dir / "payload"));

    const ProgramResult list = RunVepackBinary({"list", dir / "setup.exe"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("会议客户端"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("pcres\\common\\深\\层\\file.ini"), std::string::npos) << list.out;
}

TEST(PackRoundTrip, EntriesFollowByteOrderOfRelativePaths) {
    TempDir dir;
    WriteVariedTree(dir / "payload");
    vepack::PackOptions options;
    options.stubPath = dir / "stub.exe";
    options.folder = dir / "payload";
    options.outPath = dir / "setup.exe";
    WriteFile(options.stubPath, MakeFakeStub(1024));
    vepack::PackFolder(options);

    vepack::FileByteSource installer(options.outPath);
    const vepack::CodePage codePage(936);
    const vepack::PackageReader reader(installer, codePage);
    std::vector<std::string> paths;
    for (int i = 1; i < reader.Count(); ++i) paths.push_back(reader.Entry(i).relativepath + reader.Entry(i).filename);
    const std::vector<std::string> expected = {
        "a\\inner.txt",    "a0.txt",         "amd64\\driver.sys", "empty.dat",
        "exact32768.bin",  "pcres\\common\\skin.png", "pcres\\common\\深\\层\\file.ini",
        "plus32769.bin",   "random.bin",     "readme.txt",        "é.txt", "中文.txt"};
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(reader.ChunkCount(4), 0u);  // empty.dat
    EXPECT_EQ(reader.ChunkCount(5), 1u);  // exact32768.bin
    EXPECT_EQ(reader.ChunkCount(8), 2u);  // plus32769.bin
}

TEST(PackRoundTrip, OutputDoesNotDependOnThreadCount) {
    TempDir dir;
    WriteVariedTree(dir / "payload");
    std::string big;
    for (int i = 0; i < 40; ++i) big += RandomBytes(20000, i) + std::string(20000 + i * 100, char('a' + i % 26));
    WriteFile(dir / "payload/big.bin", big);
    WriteFile(dir / "stub.exe", MakeFakeStub(2048));

    std::vector<std::string> outputs;
    for (unsigned jobs : {1u, 2u, 3u}) {
        vepack::PackOptions options;
        options.stubPath = dir / "stub.exe";
        options.folder = dir / "payload";
        const std::string outFolder = dir / ("jobs" + std::to_string(jobs));
        WriteFile(outFolder + "/placeholder", "");
        options.outPath = outFolder + "/setup.exe";
        options.jobs = jobs;
        vepack::PackFolder(options);
        outputs.push_back(ReadFile(options.outPath));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(outputs[0], outputs[2]);
}
