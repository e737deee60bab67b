#include "tools/ReadWholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/VepackError.h"

namespace vepack {

std::string ReadWholeFile(const std::string& path, const std::string& what) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw VepackError(path + ": cannot open the " + what + ": " + std::strerror(errno));
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            close(fd);
            throw VepackError(path + ": cannot read the " + what + ": " + std::strerror(error));
        }
        if (got == 0) break;
        content.append(buffer, std::size_t(got));
    }
    close(fd);
    return content;
}

}  // namespace vepack
