#include "tests/package/TestPackageWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace {

const char kStub[] = "MZ test stub: the reader never looks at these bytes.";
const size_t kConfigTextSize = 768;

void AppendU16(std::string& bytes, uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

void AppendU32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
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
            const size_t payload = 4 + stream.size();
            if (payload > 0xFFFF) throw std::runtime_error("chunk payload too large");
            AppendU16(image.bytes, static_cast<uint16_t>(source.size()));
            AppendU16(image.bytes, static_cast<uint16_t>(payload));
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
    AppendU32(bytes, static_cast<uint32_t>(indexText.size()));
    AppendU32(bytes, static_cast<uint32_t>(4 + stream.size()));
    std::string config = "Test Publisher;Test Product;zq3100;Player;0;;;;;";
    config.resize(kConfigTextSize, '\0');
    bytes += config;
    bytes += "AABBCCDD";
    return bytes;
}

std::string FinishTestPackage(const TestPackageImage& image) {
    return FinishTestPackage(image.bytes, TestIndexText(image));
}

void PutU16(std::string& bytes, size_t offset, uint16_t value) {
    bytes.at(offset) = static_cast<char>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint16_t GetU16(const std::string& bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                 static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}

uint32_t GetU32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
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
