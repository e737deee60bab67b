#include "tools/PeImage.h"

#include "tools/ByteOrder.h"

namespace vepack {

namespace {

constexpr std::uint32_t kLfanewOffset = 0x3C;
constexpr std::uint32_t kDosHeaderSize = 0x40;
constexpr std::uint32_t kFileHeaderSize = 20;          // COFF header after the signature
constexpr std::uint32_t kOptionalHeaderSizeField = 16;  // within the COFF header
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kPe32DirectoryCountField = 92;
constexpr std::uint32_t kPe32PlusDirectoryCountField = 108;
constexpr std::uint32_t kSecurityDirectory = 4;
constexpr std::uint32_t kDirectoryEntrySize = 8;

bool ReadU16(const ByteSource& source, std::uint64_t offset, std::uint16_t& value) {
    unsigned char bytes[2];
    if (!source.ReadAt(offset, bytes, 2)) return false;
    value = LoadU16(bytes);
    return true;
}

bool ReadU32(const ByteSource& source, std::uint64_t offset, std::uint32_t& value) {
    unsigned char bytes[4];
    if (!source.ReadAt(offset, bytes, 4)) return false;
    value = LoadU32(bytes);
    return true;
}

void ReadSecurityDirectory(const ByteSource& source, PeHeaders& headers) {
    const std::uint64_t fileHeader = std::uint64_t(headers.peOffset) + 4;
    const std::uint64_t optionalHeader = fileHeader + kFileHeaderSize;
    std::uint16_t optionalSize = 0, magic = 0;
    if (!ReadU16(source, fileHeader + kOptionalHeaderSizeField, optionalSize)) return;
    if (!ReadU16(source, optionalHeader, magic)) return;
    std::uint32_t countField;
    if (magic == kPe32Magic) {
        countField = kPe32DirectoryCountField;
    } else if (magic == kPe32PlusMagic) {
        countField = kPe32PlusDirectoryCountField;
    } else {
        return;
    }
    std::uint32_t directoryCount = 0;
    if (!ReadU32(source, optionalHeader + countField, directoryCount) || directoryCount <= kSecurityDirectory) return;
    const std::uint32_t entry = countField + 4 + kSecurityDirectory * kDirectoryEntrySize;
    if (entry + kDirectoryEntrySize > optionalSize) return;
    std::uint32_t offset = 0, size = 0;
    if (!ReadU32(source, optionalHeader + entry, offset) || !ReadU32(source, optionalHeader + entry + 4, size)) return;
    headers.securityOffset = offset;
    headers.securitySize = size;
}

}  // namespace

std::optional<PeHeaders> ReadPeHeaders(const ByteSource& source) {
    unsigned char mz[2];
    if (!source.ReadAt(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return std::nullopt;
    PeHeaders headers;
    if (!ReadU32(source, kLfanewOffset, headers.peOffset)) return std::nullopt;
    if (headers.peOffset < kDosHeaderSize ||
        std::uint64_t(headers.peOffset) + 4 + kFileHeaderSize > source.Size()) {
        return std::nullopt;
    }
    unsigned char signature[4];
    if (!source.ReadAt(headers.peOffset, signature, 4) || signature[0] != 'P' || signature[1] != 'E' ||
        signature[2] != 0 || signature[3] != 0) {
        return std::nullopt;
    }
    ReadSecurityDirectory(source, headers);
    return headers;
}

}  // namespace vepack
