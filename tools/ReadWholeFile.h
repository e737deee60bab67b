#pragma once
#include <cstddef>
#include <string>

namespace vepack {

// The whole content of a small regular file of at most `limit` bytes; throws
// VepackError naming the file and `what` it is when it cannot be read, is not
// a regular file (a FIFO or a device would block or never end) or is larger.
std::string ReadWholeFile(const std::string& path, const std::string& what, std::size_t limit);

}  // namespace vepack
