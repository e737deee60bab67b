// The bytes of a one-file installer, field by field.
#include <gtest/gtest.h>
#include <zlib.h>

#include "VepackTestSupport.h"
#include "tools/ByteOrder.h"
#include "tools/PackageWriter.h"
#include "tools/Utf16.h"

using namespace vepacktest;

namespace {

constexpr std::size_t kStubSize = 1024;

std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
    return LoadU32(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

std::uint16_t U16At(const std::string& bytes, std::size_t offset) {
    return LoadU16(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

std::string Inflate(const std::string& stream, std::size_t expectedLength) {
    std::string out(expectedLength + 16, '\0');
    uLongf outLength = out.size();
    const int result = uncompress(reinterpret_cast<Bytef*>(&out[0]), &outLength,
                                  reinterpret_cast<const Bytef*>(stream.data()), stream.size());
    if (result != Z_OK) return "<inflate error " + std::to_string(result) + ">";
    out.resize(outLength);
    return out;
}

std::string Utf16Text(const std::string& ascii) {
    return "\xFF\xFE" + vepack::Utf16ToLittleEndianBytes(*vepack::Utf8ToUtf16(ascii));
}

}  // namespace

TEST(PackageLayout, OneFileInstallerMatchesTheLayout) {
    TempDir dir;
    WriteFile(dir / "payload/d/x.txt", "hello");
    const std::string stub = MakeFakeStub(kStubSize);
    WriteFile(dir / "stub.exe", stub);
    vepack::PackOptions options;
    options.stubPath = dir / "stub.exe";
    options.folder = dir / "payload";
    options.outPath = dir / "SETUP.exe";
    options.product = vepack::ProductDescription::FromText(
        "[product]\npublisher=Café\nname=Prod\ncode=zq\nplayer=0\noffer_launch=1\nclient_shortcuts=1\n"
        "codepage=1252\n",
        "product.ini");
    vepack::PackFolder(options);
    const std::string bytes = ReadFile(options.outPath);
    const std::size_t size = bytes.size();
    ASSERT_GT(size, kStubSize + 784);
    EXPECT_EQ(size % 8, 0u);

    // Stub and the file record of d\x.txt.
    EXPECT_EQ(bytes.substr(0, kStubSize), stub);
    EXPECT_EQ(U32At(bytes, kStubSize), 1u);             // chunk count
    EXPECT_EQ(U16At(bytes, kStubSize + 4), 5u);         // source length
    const std::size_t payloadLength = U16At(bytes, kStubSize + 6);
    EXPECT_EQ(U32At(bytes, kStubSize + 8), 5u);         // payload prefix
    EXPECT_EQ(static_cast<unsigned char>(bytes[kStubSize + 12]), 0x78);  // zlib header
    EXPECT_EQ(Inflate(bytes.substr(kStubSize + 12, payloadLength - 4), 5), "hello");
    const std::size_t recordEnd = kStubSize + 8 + payloadLength;

    // End marker, configuration text, trailer.
    EXPECT_EQ(bytes.substr(size - 8), "AABBCCDD");
    const std::string expectedConfig = std::string("Caf\xE9;Prod;zq;0;1;;;1;;") ;
    EXPECT_EQ(bytes.substr(size - 776, 768), expectedConfig + std::string(768 - expectedConfig.size(), '\0'));
    const std::uint32_t indexLength = U32At(bytes, size - 784);
    const std::uint32_t blockLength = U32At(bytes, size - 780);

    // Index block and the exact index text.
    const std::size_t blockStart = size - 784 - blockLength;
    EXPECT_EQ(U32At(bytes, blockStart), indexLength);
    const std::string expectedIndex = Utf16Text(
        "[FileCount]\r\nCount=2\r\nCodePage=1252\r\n"
        "[FileInfo0]\r\nindex=0\r\nfilepos=0\r\nfilesourcelen=1024\r\nfileziplen=1024\r\n"
        "relativepath=\r\nfilename=SETUP.exe\r\n"
        "[FileInfo1]\r\nindex=1\r\nfilepos=1024\r\nfilesourcelen=5\r\nfileziplen=" +
        std::to_string(payloadLength) + "\r\nrelativepath=d\\\r\nfilename=x.txt\r\n");
    EXPECT_EQ(indexLength, expectedIndex.size());
    EXPECT_EQ(Inflate(bytes.substr(blockStart + 4, blockLength - 4), indexLength), expectedIndex);

    // Zero padding between the record and the index block.
    ASSERT_GE(blockStart, recordEnd);
    EXPECT_LT(blockStart - recordEnd, 8u);
    EXPECT_EQ(bytes.substr(recordEnd, blockStart - recordEnd), std::string(blockStart - recordEnd, '\0'));
}
