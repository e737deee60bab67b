#pragma once
#include <string>

namespace vepack {

// The whole content of a small file; throws VepackError naming the file and
// `what` it is when it cannot be read.
std::string ReadWholeFile(const std::string& path, const std::string& what);

}  // namespace vepack
