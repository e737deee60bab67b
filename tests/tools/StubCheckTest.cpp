// pack accepts only a bare installer stub of this project: marked in its
// version resource, complete, with nothing appended but a signature.
#include <gtest/gtest.h>

#include <functional>

#include "VeVersion.h"
#include "VepackTestSupport.h"
#include "tools/ByteOrder.h"
#include "tools/ByteSource.h"
#include "tools/StubImage.h"

using namespace vepacktest;

namespace {

const char kProduct[] = "[product]\ncode=zq\nplayer=0\noffer_launch=0\n";

std::string Installer() {
    TempDir dir;
    const std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "packed"}});
    if (RunVepackHere(args).exitCode != 0) return {};
    return ReadFile(dir / "out/setup.exe");
}

// A signing tool's work: a certificate table appended, the security
// directory pointing at it.
std::string Signed(std::string bytes) {
    const std::string table = RandomBytes(512, 11);
    StoreU32(reinterpret_cast<unsigned char*>(&bytes[kFakeSecurityEntryPe32]), std::uint32_t(bytes.size()));
    StoreU32(reinterpret_cast<unsigned char*>(&bytes[kFakeSecurityEntryPe32 + 4]), std::uint32_t(table.size()));
    return bytes + table;
}

struct StubCase {
    const char* name;
    std::function<std::string()> stub;
    vepack::StubKind kind;
    std::string message;  // pack's error, empty when it packs
};

const std::vector<StubCase>& Cases() {
    static const std::vector<StubCase> cases = {
        {"bare stub", [] { return MakeFakeStub(2048); }, vepack::StubKind::kBare, ""},
        {"signed bare stub", [] { return Signed(MakeFakeStub(2048)); }, vepack::StubKind::kBare, ""},
        {"text", [] { return std::string("not a program at all"); }, vepack::StubKind::kNotPe,
         "the stub is not a PE file"},
        {"PE without resources", [] { return MakeFakePe(2048); }, vepack::StubKind::kForeign,
         "not an installer stub of this project"},
        {"another program's version resource", [] { return MakeFakeStub(2048, {{"ProductVersion", "9.9"}}); },
         vepack::StubKind::kForeign, "not an installer stub of this project"},
        {"marker key with another value",
         [] { return MakeFakeStub(2048, {{VE_STUB_MARKER_KEY, "something else"}}); }, vepack::StubKind::kForeign,
         "not an installer stub of this project"},
        {"truncated", [] { return MakeFakeStub(2048).substr(0, 1500); }, vepack::StubKind::kTruncated,
         "the stub is cut short: 2048 bytes expected"},
        {"already an installer", Installer, vepack::StubKind::kCarriesPackage, "the stub already carries data after its image"},
        {"bytes appended", [] { return MakeFakeStub(2048) + "trailing"; }, vepack::StubKind::kCarriesPackage,
         "the stub already carries data after its image (2048 bytes)"},
    };
    return cases;
}

}  // namespace

TEST(StubCheck, PacksOntoABareMarkedStubOnly) {
    for (const StubCase& testCase : Cases()) {
        SCOPED_TRACE(testCase.name);
        const std::string stub = testCase.stub();
        ASSERT_FALSE(stub.empty());
        EXPECT_EQ(vepack::InspectStub(vepack::MemoryByteSource(stub)).kind, testCase.kind);

        TempDir dir;
        const std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "a"}});
        WriteFile(dir / "stub.exe", stub);
        const ProgramResult pack = RunVepackHere(args);
        if (testCase.message.empty()) {
            EXPECT_EQ(pack.exitCode, 0) << pack.err;
            EXPECT_TRUE(FileExists(dir / "out/setup.exe"));
        } else {
            EXPECT_EQ(pack.exitCode, 1);
            EXPECT_NE(pack.err.find("stub.exe: " + testCase.message), std::string::npos) << pack.err;
            EXPECT_TRUE(FolderEntries(dir / "out").empty());
        }
    }
}

TEST(StubCheck, SignedStubPacksWithAWarning) {
    TempDir dir;
    const std::vector<std::string> args = PreparePack(dir, kProduct, {{"a.txt", "a"}});
    WriteFile(dir / "stub.exe", Signed(MakeFakeStub(2048)));
    const ProgramResult pack = RunVepackHere(args);
    EXPECT_EQ(pack.exitCode, 0);
    EXPECT_NE(pack.err.find("warning: " + dir / "stub.exe: the stub is signed"), std::string::npos) << pack.err;
}

TEST(StubCheck, ReadingABareStubSaysItHoldsNoPackage) {
    TempDir dir;
    WriteFile(dir / "stub.exe", MakeFakeStub(2048));
    WriteFile(dir / "other.exe", MakeFakeStub(2048, {{"ProductVersion", "9.9"}}));
    for (const char* command : {"verify", "list"}) {
        SCOPED_TRACE(command);
        const ProgramResult bare = RunVepackBinary({command, dir / "stub.exe"});
        EXPECT_EQ(bare.exitCode, 1);
        EXPECT_NE(bare.err.find("stub.exe: a bare installer stub: it holds no package"), std::string::npos)
            << bare.err;
    }
    const ProgramResult other = RunVepackBinary({"verify", dir / "other.exe"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("holds no package"), std::string::npos) << other.err;
}

TEST(StubCheck, ListShowsTheStubsVersion) {
    const std::string installer = Installer();
    EXPECT_EQ(vepack::StubVersion(vepack::MemoryByteSource(installer)), VE_VERSION_TEXT);
    EXPECT_EQ(vepack::StubVersion(vepack::MemoryByteSource(MakeFakePe(2048))), "");
}
