#include "format/PackageLayout.h"

namespace {

const uint32_t kLfanewOffset = 0x3C;
const uint32_t kDosHeaderSize = 0x40;
const uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
const uint32_t kFileHeaderSize = 20;       // COFF header after the signature
const uint32_t kOptionalHeaderSizeField = 16;
const uint16_t kPe32Magic = 0x10B;
const uint16_t kPe32PlusMagic = 0x20B;
const uint32_t kPe32DirectoryCountField = 92;
const uint32_t kPe32PlusDirectoryCountField = 108;
const uint32_t kSecurityDirectoryIndex = 4;
const uint32_t kDirectoryEntrySize = 8;

bool ReadU16(const InstallerBytes& file, uint64_t offset, uint16_t& value) {
    uint8_t bytes[2];
    if (!file.ReadAt(offset, bytes, 2)) return false;
    value = LoadU16(bytes);
    return true;
}

bool ReadU32(const InstallerBytes& file, uint64_t offset, uint32_t& value) {
    uint8_t bytes[4];
    if (!file.ReadAt(offset, bytes, 4)) return false;
    value = LoadU32(bytes);
    return true;
}

// Where the optional header starts, or 0 when `file` is no PE image.
uint64_t OptionalHeaderOffset(const InstallerBytes& file) {
    uint8_t mz[2];
    if (!file.ReadAt(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return 0;
    uint32_t peOffset = 0;
    if (!ReadU32(file, kLfanewOffset, peOffset) || peOffset < kDosHeaderSize) return 0;
    if (uint64_t(peOffset) + 4 + kFileHeaderSize > file.Size()) return 0;
    uint32_t signature = 0;
    if (!ReadU32(file, peOffset, signature) || signature != kPeSignature) return 0;
    return uint64_t(peOffset) + 4 + kFileHeaderSize;
}

}  // namespace

bool IndexTrailerFits(const IndexTrailer& trailer, uint64_t packageEnd) {
    if (packageEnd < kTailSize) return false;
    if (trailer.indexBlockLength <= kIndexBlockPrefixSize) return false;
    return trailer.indexBlockLength <= packageEnd - kTailSize;
}

bool IndexCountFits(int64_t count, uint64_t recordBytes) {
    if (count <= 1) return true;
    return uint64_t(count - 1) <= recordBytes / kRecordHeaderSize;
}

SecurityDirectory ReadSecurityDirectory(const InstallerBytes& file) {
    const SecurityDirectory none = {0, 0};
    const uint64_t optional = OptionalHeaderOffset(file);
    if (optional == 0) return none;
    uint16_t optionalSize = 0, magic = 0;
    if (!ReadU16(file, optional - kFileHeaderSize + kOptionalHeaderSizeField, optionalSize)) return none;
    if (!ReadU16(file, optional, magic)) return none;
    uint32_t countField;
    if (magic == kPe32Magic)
        countField = kPe32DirectoryCountField;
    else if (magic == kPe32PlusMagic)
        countField = kPe32PlusDirectoryCountField;
    else
        return none;
    uint32_t directoryCount = 0;
    if (!ReadU32(file, optional + countField, directoryCount) || directoryCount <= kSecurityDirectoryIndex)
        return none;
    const uint32_t entry = countField + 4 + kSecurityDirectoryIndex * kDirectoryEntrySize;
    if (entry + kDirectoryEntrySize > optionalSize) return none;
    SecurityDirectory security = none;
    if (!ReadU32(file, optional + entry, security.offset) || !ReadU32(file, optional + entry + 4, security.size))
        return none;
    return security;
}

uint64_t PackageEndFor(uint64_t fileSize, const SecurityDirectory& security) {
    if (security.offset == 0 || security.size == 0) return fileSize;
    if (uint64_t(security.offset) + security.size != fileSize) return fileSize;
    return security.offset;
}

uint64_t PackageEnd(const InstallerBytes& file) {
    return PackageEndFor(file.Size(), ReadSecurityDirectory(file));
}
