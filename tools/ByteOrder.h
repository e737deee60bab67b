#pragma once
// Little-endian integers appended to byte strings (loading and storing in
// place: the package layout's LoadU16/LoadU32/StoreU16/StoreU32).
#include <cstdint>
#include <string>

#include "format/PackageLayout.h"

namespace vepack {

inline void AppendU16(std::string& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

inline void AppendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

}  // namespace vepack
