#pragma once
// The installer file as the package layout reads it: random access through
// an open VEFileEx, and where its package ends.
#include "base/VEFileEx.h"
#include "format/PackageLayout.h"

class InstallerFile : public InstallerBytes {
public:
    // `file` stays owned by the caller and must be open for reading.
    explicit InstallerFile(VEFileEx& file) : m_file(file) {}

    // 0 when the size cannot be taken.
    uint64_t Size() const override;
    // Reads exactly `count` bytes at `offset`; false on a short read or an
    // offset the 32-bit file position cannot reach. Leaves the file
    // positioned after what was read.
    bool ReadAt(uint64_t offset, void* buffer, uint32_t count) const override;
    // One past the package's last byte: the end of the file, or the start
    // of an Authenticode certificate table that ends the file.
    uint64_t PackageEnd() const;

private:
    VEFileEx& m_file;
};
