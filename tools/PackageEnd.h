#pragma once
// The package layout's end-of-package rule over the tool's byte sources.
#include <cstdint>

#include "format/PackageLayout.h"
#include "tools/ByteSource.h"

namespace vepack {

// A ByteSource seen as the layout's InstallerBytes.
class InstallerByteSource : public InstallerBytes {
public:
    explicit InstallerByteSource(const ByteSource& source) : m_source(source) {}
    std::uint64_t Size() const override { return m_source.Size(); }
    bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) const override {
        return m_source.ReadAt(offset, buffer, count);
    }

private:
    const ByteSource& m_source;
};

// Where the package ends: at the certificate table when the PE security
// directory names one that ends exactly at the end of the file; otherwise
// at the end of the file.
std::uint64_t FindPackageEnd(const ByteSource& installer);

// The PE security directory of `file` (zeros when it has none).
SecurityDirectory FindSecurityDirectory(const ByteSource& file);

}  // namespace vepack
