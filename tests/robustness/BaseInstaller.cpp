#include "tests/robustness/BaseInstaller.h"

namespace {


std::vector<TestFile> BaseFiles() {
    return {
        {L"", L"readme.txt", TextContent(3000, 11)},
        {L"bin\\", L"core.bin", NoiseContent(40000, 12)},
        {L"bin\\", L"empty.dat", ""},
        {L"res\\\u8BED\u8A00\\", L"strings.txt", TextContent(33000, 13)},
        {L"", L"prod.ini", "[oem]\r\nprodname_0=Mutation\r\nprodname_1=Mutation\r\nprodname_2=Mutation\r\n"},
    };
}

// A PE32 header without sections whose security directory is empty, as in
// an unsigned installer.
std::string PeStub() {
    std::string stub(kStubOptionalHeader + 224, '\0');
    stub[0] = 'M';
    stub[1] = 'Z';
    PutU32(stub, kStubPeOffsetField, 0x40);
    stub.replace(0x40, 4, std::string("PE\0\0", 4));
    PutU16(stub, 0x44, 0x14C);                   // i386
    PutU16(stub, 0x44 + 16, 224);                // optional header size
    PutU16(stub, 0x44 + 18, 0x0102);             // executable, 32-bit
    PutU16(stub, kStubOptionalHeader, 0x10B);    // PE32
    PutU32(stub, kStubDirectoryCount, 16);
    return stub + "mutation suite stub";
}

// The writer's records behind a stub of another length: every offset moves.
void ReplaceStub(TestPackageImage& image, const std::string& stub) {
    const size_t oldLength = static_cast<size_t>(image.entries[0].sourceLength);
    const int64_t shift = static_cast<int64_t>(stub.size()) - static_cast<int64_t>(oldLength);
    image.bytes = stub + image.bytes.substr(oldLength);
    image.entries[0].sourceLength = image.entries[0].zipLength = static_cast<int64_t>(stub.size());
    for (size_t i = 1; i < image.entries.size(); ++i) {
        image.entries[i].filepos += shift;
        if (image.firstChunk[i]) image.firstChunk[i] = static_cast<size_t>(image.firstChunk[i] + shift);
    }
}

void MapChunks(BaseInstaller& base) {
    for (size_t file = 0; file < base.files.size(); ++file) {
        const size_t record = static_cast<size_t>(base.image.entries[file + 1].filepos);
        base.recordStart.push_back(record);
        const uint32_t count = GetU32(base.bytes, record);
        size_t at = record + 4;
        for (uint32_t chunk = 0; chunk < count; ++chunk) {
            const size_t length = 4 + GetU16(base.bytes, at + 2);
            base.chunks.push_back({at, length, file});
            at += length;
        }
    }
}

}  // namespace

BaseInstaller MakeBaseInstaller() {
    BaseInstaller base;
    base.files = BaseFiles();
    base.image = BuildTestRecords(base.files);
    ReplaceStub(base.image, PeStub());
    base.stubLength = static_cast<size_t>(base.image.entries[0].sourceLength);
    base.indexText = TestIndexText(base.image);
    base.bytes = FinishTestPackage(base.image.bytes, base.indexText);
    const size_t size = base.bytes.size();
    base.trailerOffset = size - kTailSize;
    base.configOffset = size - kTailSize + 8;
    base.indexBlockLength = GetU32(base.bytes, base.trailerOffset + 4);
    base.indexBlockStart = base.trailerOffset - base.indexBlockLength;
    MapChunks(base);
    return base;
}
