#pragma once
#include <string>

namespace vepack {

// One zlib stream (RFC 1950) of `bytes`, made by libdeflate at `level`.
std::string ZlibCompress(const std::string& bytes, int level);

}  // namespace vepack
