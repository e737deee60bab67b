#pragma once
// The few facts of a PE file's headers the package tool needs; where a
// package ends (the certificate table) is the package layout's rule.
#include <cstdint>
#include <optional>

#include "tools/ByteSource.h"

namespace vepack {

struct PeHeaders {
    std::uint32_t peOffset = 0;  // e_lfanew: where "PE\0\0" is
};

// The headers when `source` starts with "MZ", holds a plausible e_lfanew and
// "PE\0\0" there; nothing otherwise.
std::optional<PeHeaders> ReadPeHeaders(const ByteSource& source);

}  // namespace vepack
