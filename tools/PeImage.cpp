#include "tools/PeImage.h"

#include "format/PackageLayout.h"

namespace vepack {

namespace {

constexpr std::uint32_t kLfanewOffset = 0x3C;
constexpr std::uint32_t kDosHeaderSize = 0x40;
constexpr std::uint32_t kFileHeaderSize = 20;  // COFF header after the signature

}  // namespace

std::optional<PeHeaders> ReadPeHeaders(const ByteSource& source) {
    unsigned char mz[2];
    if (!source.ReadAt(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return std::nullopt;
    unsigned char lfanew[4];
    if (!source.ReadAt(kLfanewOffset, lfanew, 4)) return std::nullopt;
    PeHeaders headers;
    headers.peOffset = LoadU32(lfanew);
    if (headers.peOffset < kDosHeaderSize ||
        std::uint64_t(headers.peOffset) + 4 + kFileHeaderSize > source.Size()) {
        return std::nullopt;
    }
    unsigned char signature[4];
    if (!source.ReadAt(headers.peOffset, signature, 4) || signature[0] != 'P' || signature[1] != 'E' ||
        signature[2] != 0 || signature[3] != 0) {
        return std::nullopt;
    }
    return headers;
}

}  // namespace vepack
