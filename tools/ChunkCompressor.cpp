#include "tools/ChunkCompressor.h"

#include <libdeflate.h>

#include "tools/ByteOrder.h"
#include "tools/VepackError.h"

namespace vepack {

ChunkCompressor::ChunkCompressor(int level, std::size_t maxPayload) : m_nMaxPayload(maxPayload) {
    if (level < kMinLevel || level > kMaxLevel) {
        throw VepackError("compression level " + std::to_string(level) + " is not between " +
                          std::to_string(kMinLevel) + " and " + std::to_string(kMaxLevel));
    }
    m_pCompressor = libdeflate_alloc_compressor(level);
    if (!m_pCompressor) throw VepackError("out of memory for the compressor");
    m_nCapacity = kPayloadPrefixSize + libdeflate_zlib_compress_bound(m_pCompressor, kChunkSourceSize);
}

ChunkCompressor::~ChunkCompressor() { libdeflate_free_compressor(m_pCompressor); }

std::size_t ChunkCompressor::Compress(const unsigned char* source, std::size_t length, unsigned char* payload) {
    StoreU32(payload, std::uint32_t(length));
    const std::size_t streamLength = libdeflate_zlib_compress(m_pCompressor, source, length,
                                                              payload + kPayloadPrefixSize,
                                                              m_nCapacity - kPayloadPrefixSize);
    const std::size_t payloadLength = kPayloadPrefixSize + streamLength;
    if (streamLength == 0 || payloadLength > m_nMaxPayload) return 0;
    return payloadLength;
}

}  // namespace vepack
