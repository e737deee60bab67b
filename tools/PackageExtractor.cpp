#include "tools/PackageExtractor.h"

#include "tools/IndexNameCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vepack {

namespace {

class DirectoryHandle {
public:
    explicit DirectoryHandle(int fd) : m_fd(fd) {}
    ~DirectoryHandle() {
        if (m_fd >= 0) close(m_fd);
    }
    DirectoryHandle(DirectoryHandle&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

void MakeDirectories(const std::string& path) {
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        partial = path.substr(0, slash);
        if (!partial.empty() && mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
            throw VepackError(partial + ": cannot create the folder: " + std::strerror(errno));
        }
        start = slash + 1;
    }
}

DirectoryHandle OpenChildDirectory(const DirectoryHandle& parent, const std::string& name, const std::string& where) {
    if (mkdirat(parent.Get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
        throw VepackError(where + ": cannot create the folder: " + std::strerror(errno));
    }
    const int fd = openat(parent.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw VepackError(where + ": cannot enter the folder (not a plain folder?): " + std::strerror(errno));
    return DirectoryHandle(fd);
}

void WriteAll(int fd, const unsigned char* data, std::size_t length, const std::string& where) {
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw VepackError(where + ": cannot write: " + std::strerror(errno));
        data += written;
        length -= std::size_t(written);
    }
}

std::uint64_t ExtractEntry(const PackageReader& reader, std::int32_t number, const DirectoryHandle& root,
                           const std::string& folder) {
    const IndexEntry entry = reader.Entry(number);
    std::string problem;
    const std::vector<std::string> parts = SplitEntryPath(entry.relativepath, entry.filename, problem);
    if (!problem.empty()) throw PackageFault(reader.Describe(number) + ": " + problem);

    std::string where = folder;
    DirectoryHandle directory(dup(root.Get()));
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        where += "/" + parts[i];
        directory = OpenChildDirectory(directory, parts[i], where);
    }
    where += "/" + parts.back();
    const int fd = openat(directory.Get(), parts.back().c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw VepackError(where + ": cannot create the file: " + std::strerror(errno));
    try {
        const RecordSummary summary = reader.ReadRecord(
            number, [&](const unsigned char* data, std::size_t length) { WriteAll(fd, data, length, where); });
        if (close(fd) != 0) throw VepackError(where + ": cannot write: " + std::strerror(errno));
        return summary.sourceBytes;
    } catch (...) {
        close(fd);
        unlinkat(directory.Get(), parts.back().c_str(), 0);
        throw;
    }
}

}  // namespace

std::vector<std::string> SplitEntryPath(const std::string& relativepath, const std::string& filename,
                                        std::string& problem) {
    const std::string path = relativepath + filename;
    std::vector<std::string> parts;
    problem.clear();
    if (path.empty() || path[0] == '\\' || path[0] == '/') {
        problem = "path '" + path + "' is empty or absolute";
        return {};
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "." || part == ".." || part.find(':') != std::string::npos || part.find('\0') != std::string::npos) {
            problem = "path '" + path + "' would leave the target folder";
            return {};
        }
        if (!part.empty()) parts.push_back(part);
        start = end + 1;
    }
    if (path.back() == '\\' || path.back() == '/') {
        problem = "path '" + path + "' has no file name";
        return {};
    }
    return parts;
}

ExtractResult ExtractPackage(const PackageReader& reader, const std::string& folder,
                             const std::function<void(const std::string&)>& error) {
    RefuseBadIndexNames(reader, error);
    MakeDirectories(folder);
    const int rootFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) throw VepackError(folder + ": cannot open the folder: " + std::strerror(errno));
    const DirectoryHandle root(rootFd);
    ExtractResult result;
    for (std::int32_t number = 1; number < reader.Count(); ++number) {
        result.bytes += ExtractEntry(reader, number, root, folder);
        ++result.files;
    }
    return result;
}

}  // namespace vepack
