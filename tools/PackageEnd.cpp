#include "tools/PackageEnd.h"

namespace vepack {

std::uint64_t FindPackageEnd(const ByteSource& installer) {
    return PackageEnd(InstallerByteSource(installer));
}

SecurityDirectory FindSecurityDirectory(const ByteSource& file) {
    return ReadSecurityDirectory(InstallerByteSource(file));
}

}  // namespace vepack
