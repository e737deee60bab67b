#include "tools/PackageEnd.h"

#include "tools/PeImage.h"

namespace vepack {

std::uint64_t FindPackageEnd(const ByteSource& installer) {
    const std::uint64_t size = installer.Size();
    const auto headers = ReadPeHeaders(installer);
    if (!headers || headers->securityOffset == 0 || headers->securitySize == 0) return size;
    if (std::uint64_t(headers->securityOffset) + headers->securitySize != size) return size;
    return headers->securityOffset;
}

}  // namespace vepack
