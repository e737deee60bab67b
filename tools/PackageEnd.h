#pragma once
// Where the package ends inside an installer file. Signing appends an
// Authenticode certificate table after the package and points the PE
// security directory at it; the package then ends where that table begins.
#include <cstdint>

#include "tools/ByteSource.h"

namespace vepack {

// The offset of the certificate table when the PE security directory is
// non-empty and its table ends exactly at the end of the file; otherwise the
// file size.
std::uint64_t FindPackageEnd(const ByteSource& installer);

}  // namespace vepack
