#include "tools/ByteSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/VepackError.h"

namespace vepack {

FileByteSource::FileByteSource(const std::string& path) : m_strPath(path) {
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // reads of a regular file are not affected.
    m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) throw VepackError(path + ": cannot open: " + std::strerror(errno));
    struct stat info;
    if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(m_fd);
        throw VepackError(path + ": not a regular file");
    }
    m_ullSize = std::uint64_t(info.st_size);
}

FileByteSource::~FileByteSource() {
    if (m_fd >= 0) close(m_fd);
}

bool FileByteSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const {
    char* out = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t got = pread(m_fd, out, length, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        offset += std::uint64_t(got);
        length -= std::size_t(got);
    }
    return true;
}

bool MemoryByteSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const {
    if (offset > m_bytes.size() || length > m_bytes.size() - offset) return false;
    std::memcpy(buffer, m_bytes.data() + offset, length);
    return true;
}

}  // namespace vepack
