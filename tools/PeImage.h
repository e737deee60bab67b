#pragma once
// The few facts of a PE file's headers the package tool needs.
#include <cstdint>
#include <optional>

#include "tools/ByteSource.h"

namespace vepack {

struct PeHeaders {
    std::uint32_t peOffset = 0;              // e_lfanew: where "PE\0\0" is
    // Data directory entry 4: the Authenticode certificate table. Its
    // "virtual address" is a file offset. Zero when absent.
    std::uint32_t securityOffset = 0;
    std::uint32_t securitySize = 0;
};

// The headers when `source` starts with "MZ", holds a plausible e_lfanew and
// "PE\0\0" there; nothing otherwise. The security directory stays zero when
// the optional header is too short to hold it.
std::optional<PeHeaders> ReadPeHeaders(const ByteSource& source);

}  // namespace vepack
