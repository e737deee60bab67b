#include "tools/ZlibCompress.h"

#include <libdeflate.h>
#include <memory>

#include "tools/VepackError.h"

namespace vepack {

std::string ZlibCompress(const std::string& bytes, int level) {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), &libdeflate_free_compressor);
    if (!compressor) throw VepackError("cannot create a compressor at level " + std::to_string(level));
    std::string stream(libdeflate_zlib_compress_bound(compressor.get(), bytes.size()), '\0');
    const std::size_t length =
        libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), &stream[0], stream.size());
    if (length == 0) throw VepackError("index compression failed");
    stream.resize(length);
    return stream;
}

}  // namespace vepack
