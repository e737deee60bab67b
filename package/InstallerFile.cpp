#include "package/InstallerFile.h"

uint64_t InstallerFile::Size() const {
    const DWORD size = m_file.GetSize();
    return size == INVALID_FILE_SIZE ? 0 : size;
}

bool InstallerFile::ReadAt(uint64_t offset, void* buffer, uint32_t count) const {
    if (offset + count > kMaxInstallerSize) return false;
    m_file.Seek(static_cast<LONG>(offset), FILE_BEGIN);
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        const int got = m_file.Read(bytes + done, static_cast<int>(count - done));
        if (got <= 0) return false;
        done += static_cast<uint32_t>(got);
    }
    return true;
}

uint64_t InstallerFile::PackageEnd() const {
    return ::PackageEnd(*this);
}
