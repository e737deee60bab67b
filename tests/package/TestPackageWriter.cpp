#include "tests/package/TestPackageWriter.h"

#include <zlib.h>

#include <stdexcept>

#include "format/PackageLayout.h"

namespace {

const char kStub[] = "MZ test stub: the reader never looks at these bytes.";

template <size_t N>
void AppendBytes(std::string& bytes, const uint8_t (&record)[N]) {
    bytes.append(reinterpret_cast<const char*>(record), N);
}

void AppendU16(std::string& bytes, uint16_t value) {
    uint8_t field[2];
    StoreU16(field, value);
    AppendBytes(bytes, field);
}

void AppendU32(std::string& bytes, uint32_t value) {
    uint8_t field[4];
    StoreU32(field, value);
    AppendBytes(bytes, field);
}

std::string Compress(const std::string& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), 6) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(length);
    return out;
}

void AppendUtf16(std::string& bytes, const std::wstring& text) {
    for (wchar_t unit : text) AppendU16(bytes, static_cast<uint16_t>(unit));
}

std::wstring Number(int64_t value) {
    return std::to_wstring(static_cast<long long>(value));
}

}  // namespace

TestPackageImage BuildTestRecords(const std::vector<TestFile>& files, size_t chunkSize) {
    TestPackageImage image;
    image.bytes.assign(kStub, sizeof(kStub));
    const int64_t stubLength = static_cast<int64_t>(image.bytes.size());
    image.entries.push_back({0, 0, stubLength, stubLength, L"", L"setup.exe"});
    image.firstChunk.push_back(0);
    for (const TestFile& file : files) {
        TestIndexEntry entry = {static_cast<int64_t>(image.entries.size()), static_cast<int64_t>(image.bytes.size()),
                                static_cast<int64_t>(file.content.size()), 0, file.relativePath, file.fileName};
        const size_t chunks = (file.content.size() + chunkSize - 1) / chunkSize;
        AppendU32(image.bytes, static_cast<uint32_t>(chunks));
        image.firstChunk.push_back(chunks ? image.bytes.size() : 0);
        for (size_t offset = 0; offset < file.content.size(); offset += chunkSize) {
            const std::string source = file.content.substr(offset, chunkSize);
            const std::string stream = Compress(source);
            const size_t payload = kPayloadPrefixSize + stream.size();
            if (payload > kMaxChunkPayload) throw std::runtime_error("chunk payload too large");
            uint8_t header[kChunkHeaderSize];
            StoreChunkHeader(header, ChunkHeader{static_cast<uint16_t>(source.size()), static_cast<uint16_t>(payload)});
            AppendBytes(image.bytes, header);
            AppendU32(image.bytes, static_cast<uint32_t>(source.size()));
            image.bytes += stream;
            entry.zipLength += static_cast<int64_t>(payload);
        }
        image.entries.push_back(entry);
    }
    image.count = static_cast<int64_t>(image.entries.size());
    return image;
}

std::string TestIndexText(const TestPackageImage& image) {
    std::wstring text = L"[FileCount]\r\nCount=" + Number(image.count) + L"\r\n";
    for (size_t i = 0; i < image.entries.size(); ++i) {
        const TestIndexEntry& entry = image.entries[i];
        text += L"[FileInfo" + std::to_wstring(i) + L"]\r\n";
        text += L"index=" + Number(entry.index) + L"\r\n";
        text += L"filepos=" + Number(entry.filepos) + L"\r\n";
        text += L"filesourcelen=" + Number(entry.sourceLength) + L"\r\n";
        text += L"fileziplen=" + Number(entry.zipLength) + L"\r\n";
        text += L"relativepath=" + entry.relativePath + L"\r\n";
        text += L"filename=" + entry.fileName + L"\r\n";
    }
    std::string bytes("\xFF\xFE", 2);
    AppendUtf16(bytes, text);
    return bytes;
}

std::string FinishTestPackage(const std::string& records, const std::string& indexText) {
    std::string bytes = records;
    const std::string stream = Compress(indexText);
    AppendU32(bytes, static_cast<uint32_t>(indexText.size()));
    bytes += stream;
    uint8_t trailer[kIndexTrailerSize];
    StoreIndexTrailer(trailer, IndexTrailer{static_cast<uint32_t>(indexText.size()),
                                            static_cast<uint32_t>(kIndexBlockPrefixSize + stream.size())});
    AppendBytes(bytes, trailer);
    std::string config = "Test Publisher;Test Product;zq3100;Player;0;;;;;";
    config.resize(kConfigTextSize, '\0');
    bytes += config;
    bytes.append(kEndMarker, kEndMarkerSize);
    return bytes;
}

std::string FinishTestPackage(const TestPackageImage& image) {
    return FinishTestPackage(image.bytes, TestIndexText(image));
}

namespace {

// The `width` bytes at `offset`; throws std::out_of_range past the end.
uint8_t* Field(std::string& bytes, size_t offset, size_t width) {
    bytes.at(offset + width - 1);
    return reinterpret_cast<uint8_t*>(&bytes[offset]);
}

const uint8_t* Field(const std::string& bytes, size_t offset, size_t width) {
    bytes.at(offset + width - 1);
    return reinterpret_cast<const uint8_t*>(&bytes[offset]);
}

}  // namespace

void PutU16(std::string& bytes, size_t offset, uint16_t value) {
    StoreU16(Field(bytes, offset, 2), value);
}

void PutU32(std::string& bytes, size_t offset, uint32_t value) {
    StoreU32(Field(bytes, offset, 4), value);
}

uint16_t GetU16(const std::string& bytes, size_t offset) {
    return LoadU16(Field(bytes, offset, 2));
}

uint32_t GetU32(const std::string& bytes, size_t offset) {
    return LoadU32(Field(bytes, offset, 4));
}

std::string TextContent(size_t size, unsigned seed) {
    static const char* const kWords[] = {"meeting ", "audio ", "video ", "frame ", "server\r\n", "client ", "ok "};
    std::string text;
    uint32_t state = seed * 2654435761u + 1;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        text += kWords[(state >> 16) % 7];
    }
    text.resize(size);
    return text;
}

std::string NoiseContent(size_t size, unsigned seed) {
    std::string noise(size, '\0');
    uint32_t state = seed ^ 0x9E3779B9u;
    for (size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        noise[i] = static_cast<char>(state >> 24);
    }
    return noise;
}
