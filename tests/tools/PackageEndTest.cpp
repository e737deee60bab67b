// The end of the package inside a signed installer, and reading a signed
// installer.
#include <gtest/gtest.h>

#include "VepackTestSupport.h"
#include "tools/ByteOrder.h"
#include "tools/ByteSource.h"
#include "tools/PackageEnd.h"
#include "tools/PackageWriter.h"

using namespace vepacktest;

TEST(PackageEnd, CertificateTableEndingAtTheEndOfTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t end;
    };
    std::string notPe = MakeFakePe(4096, 3072, 1024);
    notPe[kFakePeOffset + 1] = 'X';
    std::string fewDirectories = MakeFakePe(4096, 3072, 1024);
    StoreU32(reinterpret_cast<unsigned char*>(&fewDirectories[0]) + kFakeOptionalHeader + 92, 4);
    const Case cases[] = {
        {"no security directory", MakeFakePe(4096), 4096},
        {"table at the end", MakeFakePe(4096, 3072, 1024), 3072},
        {"table at the end, PE32+", MakeFakePe(4096, 2048, 2048, true), 2048},
        {"table not at the end", MakeFakePe(4096, 2048, 1024), 4096},
        {"table past the end", MakeFakePe(4096, 3072, 2048), 4096},
        {"offset without size", MakeFakePe(4096, 3072, 0), 4096},
        {"size without offset", MakeFakePe(4096, 0, 4096), 4096},
        {"not a PE file", notPe, 4096},
        {"only four data directories", fewDirectories, 4096},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(vepack::FindPackageEnd(vepack::MemoryByteSource(testCase.bytes)), testCase.end);
    }
}

TEST(PackageEnd, SignedInstallerVerifiesAndExtracts) {
    TempDir dir;
    WriteFile(dir / "payload/sub/file.txt", "signed content");
    WriteFile(dir / "stub.exe", MakeFakeStub(1024));
    WriteFile(dir / "product.ini", "[product]\nname=Signed\n");
    ASSERT_EQ(RunVepackBinary({"pack", "--quiet", "--stub", dir / "stub.exe", "--product", dir / "product.ini",
                               "--out", dir / "setup.exe", dir / "payload"}).exitCode, 0);
    // What a signing tool does: point the security directory at a table
    // appended to the (8-aligned) file.
    std::string bytes = ReadFile(dir / "setup.exe");
    ASSERT_EQ(bytes.size() % 8, 0u);
    const std::string table = RandomBytes(1200, 5);
    unsigned char* entry = reinterpret_cast<unsigned char*>(&bytes[0]) + kFakeSecurityEntryPe32;
    StoreU32(entry, std::uint32_t(bytes.size()));
    StoreU32(entry + 4, std::uint32_t(table.size()));
    WriteFile(dir / "signed.exe", bytes + table);

    const ProgramResult verify = RunVepackBinary({"verify", dir / "signed.exe"});
    EXPECT_EQ(verify.exitCode, 0) << verify.err;
    EXPECT_EQ(RunVepackBinary({"extract", dir / "signed.exe", dir / "out"}).exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "out/sub/file.txt"), "signed content");
    const ProgramResult list = RunVepackBinary({"list", dir / "signed.exe"});
    EXPECT_NE(list.out.find("Signed"), std::string::npos) << list.out;

    // The same bytes appended without the directory entry are no package end.
    WriteFile(dir / "unsigned.exe", ReadFile(dir / "setup.exe") + table);
    EXPECT_EQ(RunVepackBinary({"verify", dir / "unsigned.exe"}).exitCode, 1);
}
