// extract never writes outside its target folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include "VepackTestSupport.h"
#include "tools/PackageExtractor.h"
#include "tools/PackageWriter.h"

using namespace vepacktest;

TEST(ExtractSafety, SplitsPathsAndRefusesEscapes) {
    const struct {
        std::string relativepath, filename;
        std::vector<std::string> parts;  // empty: refused
    } cases[] = {
        {"", "a.txt", {"a.txt"}},
        {"pcres\\common\\", "b.png", {"pcres", "common", "b.png"}},
        {"a\\\\b\\", "c", {"a", "b", "c"}},
        {"..\\", "evil.txt", {}},
        {"a\\..\\..\\", "evil.txt", {}},
        {"a/../../", "evil.txt", {}},
        {"", "..", {}},
        {"\\", "abs.txt", {}},
        {"/etc/", "passwd", {}},
        {"C:\\", "x.txt", {}},
        {"a\\", "", {}},
        {"", "", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.relativepath + "|" + testCase.filename);
        std::string problem;
        const auto parts = vepack::SplitEntryPath(testCase.relativepath, testCase.filename, problem);
        EXPECT_EQ(parts, testCase.parts);
        EXPECT_EQ(problem.empty(), !testCase.parts.empty()) << problem;
    }
}

class ExtractSafetyPackage : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(m_dir / "payload/sub/file.txt", "content");
        WriteFile(m_dir / "stub.exe", MakeFakeStub(1024));
        vepack::PackOptions options;
        options.stubPath = m_dir / "stub.exe";
        options.folder = m_dir / "payload";
        options.outPath = m_dir / "setup.exe";
        vepack::PackFolder(options);
    }

    TempDir m_dir;
};

TEST_F(ExtractSafetyPackage, RefusesADotDotPath) {
    WriteFile(m_dir / "evil.exe", WithIndex(ReadFile(m_dir / "setup.exe"),
                                            [](auto& entries) { entries[1].relativepath = "..\\..\\"; }));
    const ProgramResult extract = RunVepackBinary({"extract", m_dir / "evil.exe", m_dir / "target/inner"});
    EXPECT_EQ(extract.exitCode, 1);
    EXPECT_NE(extract.err.find("entry 1 (..\\..\\file.txt): '..': a name of only dots"), std::string::npos)
        << extract.err;
    EXPECT_FALSE(FileExists(m_dir / "file.txt"));
    EXPECT_TRUE(FolderEntries(m_dir / "target/inner").empty());
}

TEST_F(ExtractSafetyPackage, DoesNotFollowASymbolicLinkInTheTarget) {
    WriteFile(m_dir / "outside/placeholder", "");
    WriteFile(m_dir / "target/placeholder", "");
    ASSERT_EQ(symlink((m_dir / "outside").c_str(), (m_dir / "target/sub").c_str()), 0);
    const ProgramResult extract = RunVepackBinary({"extract", m_dir / "setup.exe", m_dir / "target"});
    EXPECT_EQ(extract.exitCode, 1);
    EXPECT_FALSE(FileExists(m_dir / "outside/file.txt"));
}
