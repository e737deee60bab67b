#include "tools/PeImage.h"

#include <algorithm>

#include "format/PackageLayout.h"
#include "tools/Utf16.h"

namespace vepack {

namespace {

constexpr std::uint32_t kLfanewOffset = 0x3C;
constexpr std::uint32_t kDosHeaderSize = 0x40;
constexpr std::uint32_t kFileHeaderSize = 20;  // COFF header after the signature
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kSymbolSize = 18;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint32_t kVersionResourceType = 16;  // RT_VERSION
// A version resource is a few hundred bytes; this bounds what damage can make us read.
constexpr std::uint32_t kMaxVersionResource = 64 * 1024;
constexpr int kMaxResourceDepth = 3;  // type, name, language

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

std::uint64_t SymbolTableEnd(const ByteSource& source, std::uint32_t pointer, std::uint32_t count) {
    if (pointer == 0) return 0;
    const std::uint64_t strings = std::uint64_t(pointer) + std::uint64_t(count) * kSymbolSize;
    std::uint32_t stringsSize = 0;
    if (!ReadU32(source, strings, stringsSize)) return strings;
    return strings + std::max<std::uint32_t>(stringsSize, 4);
}

// --- The resource tree ------------------------------------------------------

class ResourceTree {
public:
    ResourceTree(const ByteSource& source, const PeHeaders& headers, std::uint32_t rootOffset)
        : m_source(source), m_headers(headers), m_root(rootOffset) {}

    // The data of the first resource of `type` (first name, first language).
    std::optional<std::string> FirstOfType(std::uint32_t type) const {
        std::uint32_t entry = 0;
        if (!FindChild(0, type, true, entry)) return std::nullopt;
        for (int depth = 1; depth < kMaxResourceDepth; ++depth) {
            if (!(entry & 0x80000000u)) return std::nullopt;
            if (!FindChild(entry & 0x7FFFFFFFu, 0, false, entry)) return std::nullopt;
        }
        if (entry & 0x80000000u) return std::nullopt;
        return ReadData(entry);
    }

private:
    // The child of the directory at `directory` (relative to the root) with
    // id `id`, or its first child when `byId` is false.
    bool FindChild(std::uint32_t directory, std::uint32_t id, bool byId, std::uint32_t& child) const {
        std::uint16_t named = 0, ids = 0;
        const std::uint64_t at = std::uint64_t(m_root) + directory;
        if (!ReadU16(m_source, at + 12, named) || !ReadU16(m_source, at + 14, ids)) return false;
        const std::uint32_t count = std::uint32_t(named) + ids;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t name = 0, target = 0;
            const std::uint64_t entry = at + 16 + std::uint64_t(i) * 8;
            if (!ReadU32(m_source, entry, name) || !ReadU32(m_source, entry + 4, target)) return false;
            if (!byId || (!(name & 0x80000000u) && name == id)) {
                child = target;
                return true;
            }
        }
        return false;
    }

    std::optional<std::string> ReadData(std::uint32_t entry) const {
        std::uint32_t rva = 0, size = 0;
        const std::uint64_t at = std::uint64_t(m_root) + entry;
        if (!ReadU32(m_source, at, rva) || !ReadU32(m_source, at + 4, size)) return std::nullopt;
        const auto offset = RvaToOffset(m_headers, rva);
        if (!offset || size > kMaxVersionResource) return std::nullopt;
        std::string data(size, '\0');
        if (!m_source.ReadAt(*offset, &data[0], size)) return std::nullopt;
        return data;
    }

    const ByteSource& m_source;
    const PeHeaders& m_headers;
    std::uint32_t m_root;
};

// --- VS_VERSIONINFO -----------------------------------------------------------
//
// Every node: u16 length (whole node), u16 value length, u16 type (1 text),
// a zero-terminated UTF-16 key, padding to 4 bytes, the value, padding to 4
// bytes, then child nodes up to the node's length.

struct VersionNode {
    std::size_t start = 0;
    std::size_t end = 0;
    std::u16string key;
    std::size_t valueStart = 0;
    std::size_t valueUnits = 0;   // for text values: UTF-16 units
    std::size_t childrenStart = 0;
};

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t(3); }

std::optional<VersionNode> ReadNode(const std::string& data, std::size_t start, std::size_t limit) {
    if (start + 6 > limit) return std::nullopt;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
    VersionNode node;
    node.start = start;
    const std::size_t length = LoadU16(bytes + start);
    const std::size_t valueLength = LoadU16(bytes + start + 2);
    const bool text = LoadU16(bytes + start + 4) == 1;
    if (length < 6 || start + length > limit) return std::nullopt;
    node.end = start + length;
    std::size_t at = start + 6;
    while (at + 1 < node.end) {
        const char16_t unit = char16_t(LoadU16(bytes + at));
        at += 2;
        if (unit == 0) break;
        node.key.push_back(unit);
    }
    node.valueStart = Align4(at);
    node.valueUnits = text ? valueLength : 0;
    const std::size_t valueBytes = text ? valueLength * 2 : valueLength;
    node.childrenStart = std::min(node.end, Align4(node.valueStart + valueBytes));
    return node;
}

std::u16string TextValue(const std::string& data, const VersionNode& node) {
    std::u16string value;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t i = 0; i < node.valueUnits; ++i) {
        const std::size_t at = node.valueStart + 2 * i;
        if (at + 1 >= node.end) break;
        const char16_t unit = char16_t(LoadU16(bytes + at));
        if (unit == 0) break;
        value.push_back(unit);
    }
    return value;
}

template <typename Visit>
void ForEachChild(const std::string& data, const VersionNode& parent, Visit visit) {
    std::size_t at = parent.childrenStart;
    while (at < parent.end) {
        const auto child = ReadNode(data, at, parent.end);
        if (!child) return;
        visit(*child);
        at = Align4(child->end);
    }
}

}  // namespace

std::optional<PeHeaders> ReadPeHeaders(const ByteSource& source) {
    unsigned char mz[2];
    if (!source.ReadAt(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return std::nullopt;
    PeHeaders headers;
    if (!ReadU32(source, kLfanewOffset, headers.peOffset)) return std::nullopt;
    if (headers.peOffset < kDosHeaderSize || std::uint64_t(headers.peOffset) + 4 + kFileHeaderSize > source.Size()) {
        return std::nullopt;
    }
    unsigned char signature[4];
    if (!source.ReadAt(headers.peOffset, signature, 4) || signature[0] != 'P' || signature[1] != 'E' ||
        signature[2] != 0 || signature[3] != 0) {
        return std::nullopt;
    }
    const std::uint64_t fileHeader = std::uint64_t(headers.peOffset) + 4;
    std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    std::uint32_t symbolPointer = 0, symbolCount = 0;
    if (!ReadU16(source, fileHeader + 2, sectionCount) || !ReadU32(source, fileHeader + 8, symbolPointer) ||
        !ReadU32(source, fileHeader + 12, symbolCount) || !ReadU16(source, fileHeader + 16, optionalSize)) {
        return std::nullopt;
    }
    const std::uint64_t optional = fileHeader + kFileHeaderSize;
    if (optionalSize >= 2 && ReadU16(source, optional, magic) && (magic == kPe32Magic || magic == kPe32PlusMagic)) {
        const std::uint64_t countField = optional + (magic == kPe32Magic ? 92 : 108);
        std::uint32_t directoryCount = 0;
        if (countField + 4 <= optional + optionalSize && ReadU32(source, countField, directoryCount) &&
            directoryCount > kResourceDirectory) {
            const std::uint64_t entry = countField + 4 + kResourceDirectory * 8;
            if (entry + 8 <= optional + optionalSize) {
                ReadU32(source, entry, headers.resources.address);
                ReadU32(source, entry + 4, headers.resources.size);
            }
        }
    }
    const std::uint64_t table = optional + optionalSize;
    headers.imageEnd = table + std::uint64_t(sectionCount) * kSectionHeaderSize;
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        unsigned char bytes[kSectionHeaderSize];
        if (!source.ReadAt(table + std::uint64_t(i) * kSectionHeaderSize, bytes, kSectionHeaderSize)) {
            return std::nullopt;
        }
        PeSection section;
        section.virtualSize = LoadU32(bytes + 8);
        section.virtualAddress = LoadU32(bytes + 12);
        section.rawSize = LoadU32(bytes + 16);
        section.rawOffset = LoadU32(bytes + 20);
        if (section.rawSize > 0) {
            headers.imageEnd = std::max(headers.imageEnd, std::uint64_t(section.rawOffset) + section.rawSize);
        }
        headers.sections.push_back(section);
    }
    headers.imageEnd = std::max(headers.imageEnd, SymbolTableEnd(source, symbolPointer, symbolCount));
    return headers;
}

std::optional<std::uint32_t> RvaToOffset(const PeHeaders& headers, std::uint32_t rva) {
    for (const PeSection& section : headers.sections) {
        const std::uint32_t extent = std::max(section.virtualSize, section.rawSize);
        if (rva >= section.virtualAddress && rva - section.virtualAddress < extent &&
            rva - section.virtualAddress < section.rawSize) {
            return section.rawOffset + (rva - section.virtualAddress);
        }
    }
    return std::nullopt;
}

std::map<std::string, std::string> ReadVersionStrings(const ByteSource& source, const PeHeaders& headers) {
    std::map<std::string, std::string> strings;
    if (headers.resources.address == 0) return strings;
    const auto root = RvaToOffset(headers, headers.resources.address);
    if (!root) return strings;
    const auto data = ResourceTree(source, headers, *root).FirstOfType(kVersionResourceType);
    if (!data) return strings;
    const auto top = ReadNode(*data, 0, data->size());
    if (!top || top->key != u"VS_VERSION_INFO") return strings;
    ForEachChild(*data, *top, [&](const VersionNode& block) {
        if (block.key != u"StringFileInfo") return;
        bool firstTable = true;
        ForEachChild(*data, block, [&](const VersionNode& table) {
            if (!firstTable) return;
            firstTable = false;
            ForEachChild(*data, table, [&](const VersionNode& value) {
                strings[Utf16ToUtf8(value.key)] = Utf16ToUtf8(TextValue(*data, value));
            });
        });
    });
    return strings;
}

}  // namespace vepack
