#pragma once
// Compresses one chunk into its payload: the u32 source length followed by an
// independent zlib stream (libdeflate).
#include <cstddef>
#include <vector>

#include "format/PackageLayout.h"

struct libdeflate_compressor;

namespace vepack {

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 12;
constexpr int kDefaultLevel = 9;

class ChunkCompressor {
public:
    // Throws VepackError when the level is out of range or memory is short.
    explicit ChunkCompressor(int level, std::size_t maxPayload = kMaxChunkPayload);
    ~ChunkCompressor();
    ChunkCompressor(const ChunkCompressor&) = delete;
    ChunkCompressor& operator=(const ChunkCompressor&) = delete;

    // Room `payload` needs for one chunk of up to kChunkSourceSize bytes.
    std::size_t PayloadCapacity() const { return m_nCapacity; }

    // Writes the payload of `length` (1..kChunkSourceSize) source bytes into
    // `payload` (PayloadCapacity() bytes) and returns its length, or 0 when
    // it would exceed the largest payload the reader accepts.
    std::size_t Compress(const unsigned char* source, std::size_t length, unsigned char* payload);

private:
    libdeflate_compressor* m_pCompressor;
    std::size_t m_nMaxPayload;
    std::size_t m_nCapacity;
};

}  // namespace vepack
