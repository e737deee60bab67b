#pragma once
// The few facts of a PE file the package tool needs: where its sections
// lie, where the image's own bytes end, and its version resource's strings.
// Where a package ends (the certificate table) is the package layout's rule.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/ByteSource.h"

namespace vepack {

struct PeSection {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
};

struct PeDirectory {
    std::uint32_t address = 0;  // an RVA (the security directory: a file offset)
    std::uint32_t size = 0;
};

struct PeHeaders {
    std::uint32_t peOffset = 0;  // e_lfanew: where "PE\0\0" is
    std::vector<PeSection> sections;
    PeDirectory resources;
    // The end of the image's own bytes: headers, section data and a COFF
    // symbol table. Whatever follows (a package, a certificate table) is
    // appended; a file shorter than this is cut short.
    std::uint64_t imageEnd = 0;
};

// The headers when `source` starts with "MZ", holds a plausible e_lfanew,
// "PE\0\0" there and a readable section table; nothing otherwise.
std::optional<PeHeaders> ReadPeHeaders(const ByteSource& source);

// The file offset of the image's RVA `rva`, when a section holds it.
std::optional<std::uint32_t> RvaToOffset(const PeHeaders& headers, std::uint32_t rva);

// The string values of the version resource (the first language of every
// string table, keys and values in UTF-8); empty when there is none or it
// cannot be read.
std::map<std::string, std::string> ReadVersionStrings(const ByteSource& source, const PeHeaders& headers);

}  // namespace vepack
