#include "tools/ReadWholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/VepackError.h"

namespace vepack {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::string ReadWholeFile(const std::string& path, const std::string& what, std::size_t limit) {
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) throw VepackError(path + ": cannot open the " + what + ": " + std::strerror(errno));
    struct stat info;
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw VepackError(path + ": the " + what + " is not a regular file");
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t got = read(file.Get(), buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw VepackError(path + ": cannot read the " + what + ": " + std::strerror(errno));
        if (got == 0) break;
        content.append(buffer, std::size_t(got));
        if (content.size() > limit) {
            throw VepackError(path + ": the " + what + " is larger than " + std::to_string(limit) + " bytes");
        }
    }
    return content;
}

}  // namespace vepack
