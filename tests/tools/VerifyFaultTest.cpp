// verify names the first fault of a damaged installer and fails; the faults
// are the checks the installer itself makes.
#include <gtest/gtest.h>

#include <functional>

#include "VepackTestSupport.h"
#include "tools/ByteOrder.h"
#include "tools/ByteSource.h"
#include "tools/CodePage.h"
#include "tools/PackageVerifier.h"
#include "tools/PackageWriter.h"

using namespace vepacktest;

namespace {

constexpr std::size_t kStubSize = 1024;
// The first record (of "a.txt") starts right after the stub.
constexpr std::size_t kFirstChunk = kStubSize + 4;

unsigned char* At(std::string& bytes, std::size_t offset) {
    return reinterpret_cast<unsigned char*>(&bytes[0]) + offset;
}

struct FaultCase {
    const char* name;
    std::function<void(std::string&)> damage;
    std::string fault;
};

std::string Verify(const std::string& bytes) {
    vepack::MemoryByteSource source(bytes, "setup.exe");
    const vepack::CodePage codePage(936);
    try {
        const vepack::PackageReader reader(source, codePage);
        vepack::VerifyPackage(reader, nullptr);
    } catch (const vepack::PackageFault& fault) {
        return fault.what();
    }
    return "";
}

}  // namespace

TEST(VerifyFault, NamesTheFirstFault) {
    TempDir dir;
    WriteFile(dir / "payload/a.txt", std::string(40000, 'a'));
    WriteFile(dir / "payload/b.txt", "bbbb");
    WriteFile(dir / "stub.exe", MakeFakeStub(kStubSize));
    vepack::PackOptions options;
    options.stubPath = dir / "stub.exe";
    options.folder = dir / "payload";
    options.outPath = dir / "setup.exe";
    vepack::PackFolder(options);
    const std::string good = ReadFile(options.outPath);
    ASSERT_EQ(Verify(good), "");

    const std::vector<FaultCase> cases = {
        {"source length over 32768", [](std::string& b) { StoreU16(At(b, kFirstChunk), 40000); },
         "entry 1 (a.txt): chunk 0: source length 40000 exceeds 32768"},
        {"payload below 5", [](std::string& b) { StoreU16(At(b, kFirstChunk + 2), 4); },
         "chunk 0: payload length 4 is below 5"},
        {"prefix differs", [](std::string& b) { StoreU32(At(b, kFirstChunk + 4), 32767); },
         "chunk 0: payload prefix 32767 differs from source length 32768"},
        {"damaged stream", [](std::string& b) { b[kFirstChunk + 8 + 6] ^= 0x55; }, "entry 1 (a.txt): chunk 0:"},
        {"index block length 4", [](std::string& b) { StoreU32(At(b, b.size() - 780), 4); },
         "index block length 4 is 4 or less"},
        {"index length differs", [](std::string& b) { StoreU32(At(b, b.size() - 784), 10); },
         "does not inflate to the index length 10"},
        {"too short", [](std::string& b) { b.assign(700, 'x'); }, "too short for a package"},
        {"cut inside the stub", [](std::string& b) { b.resize(700); }, "the file is cut short: 700 bytes"},
        {"index number differs", [](std::string& b) { b = WithIndex(b, [](auto& e) { e[2].index = 5; }); },
         "entry 2 (b.txt): index 5 differs from the section number"},
        {"filesourcelen differs", [](std::string& b) { b = WithIndex(b, [](auto& e) { e[1].filesourcelen = 39999; }); },
         "entry 1 (a.txt): chunks hold 40000 bytes, filesourcelen is 39999"},
        {"filepos past the end", [](std::string& b) { b = WithIndex(b, [](auto& e) { e[2].filepos = 1 << 30; }); },
         "entry 2 (b.txt)"},
        {"entry missing", [](std::string& b) { b = WithIndex(b, [](auto& e) { e.pop_back(); }); },
         ""},  // Count shrinks with it: still valid
    };
    for (const FaultCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::string bytes = good;
        testCase.damage(bytes);
        const std::string fault = Verify(bytes);
        if (testCase.fault.empty()) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(testCase.fault), std::string::npos) << fault;
        }
    }
}

TEST(VerifyFault, BinaryExitsNonZeroOnDamage) {
    TempDir dir;
    WriteFile(dir / "payload/a.txt", std::string(1000, 'a'));
    WriteFile(dir / "stub.exe", MakeFakeStub(kStubSize));
    WriteFile(dir / "product.ini", "[product]\n");
    ASSERT_EQ(RunVepackBinary({"pack", "--quiet", "--stub", dir / "stub.exe", "--product", dir / "product.ini",
                               "--out", dir / "setup.exe", dir / "payload"}).exitCode, 0);
    std::string bytes = ReadFile(dir / "setup.exe");
    StoreU32(At(bytes, kFirstChunk + 4), 999);
    WriteFile(dir / "setup.exe", bytes);
    const ProgramResult verify = RunVepackBinary({"verify", dir / "setup.exe"});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_NE(verify.err.find("setup.exe: entry 1 (a.txt): chunk 0: payload prefix 999"), std::string::npos)
        << verify.err;
    EXPECT_EQ(RunVepackBinary({"extract", dir / "setup.exe", dir / "out"}).exitCode, 1);
    EXPECT_FALSE(FileExists(dir / "out/a.txt"));  // the damaged file is not left half-written
}
