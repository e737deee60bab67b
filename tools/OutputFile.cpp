#include "tools/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/VepackError.h"

namespace vepack {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// The temporary file a signal handler must remove (empty when none).
char g_szPendingTemp[PATH_MAX + 1];

void RemovePendingTempAndReraise(int signalNumber) {
    if (g_szPendingTemp[0]) unlink(g_szPendingTemp);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// The first byte is written last, so a handler sees either no path or a
// complete one.
void SetPendingTemp(const std::string& path) {
    g_szPendingTemp[0] = 0;
    if (path.empty() || path.size() > PATH_MAX) return;
    std::memcpy(g_szPendingTemp + 1, path.c_str() + 1, path.size());
    g_szPendingTemp[0] = path[0];
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& path, std::uint64_t sizeLimit)
    : m_strPath(path), m_ullLimit(sizeLimit), m_buffer(kBufferSize) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw VepackError(path + ": the output is a folder");
    }
    std::string pattern = DirectoryOf(path) + "/." + BaseNameOf(path) + ".vepack-XXXXXX";
    const mode_t mask = CurrentUmask();
    m_fd = mkostemp(&pattern[0], O_CLOEXEC);
    if (m_fd < 0) throw VepackError(path + ": cannot create the output file: " + std::strerror(errno));
    m_strTempPath = pattern;
    SetPendingTemp(m_strTempPath);
    fchmod(m_fd, 0666 & ~mask);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (!m_strTempPath.empty()) unlink(m_strTempPath.c_str());
    m_strTempPath.clear();
    SetPendingTemp("");
}

void OutputFile::CheckFits(std::uint64_t length) const {
    if (m_ullSize + length >= m_ullLimit) {
        throw VepackError(m_strPath + ": the installer would reach " + std::to_string(m_ullLimit) +
                          " bytes; it must stay below that (offsets are signed 32-bit)");
    }
}

void OutputFile::Write(const void* data, std::size_t length) {
    CheckFits(length);
    const char* bytes = static_cast<const char*>(data);
    m_ullSize += length;
    while (length > 0) {
        if (m_nBuffered == m_buffer.size()) Flush();
        const std::size_t part = std::min(length, m_buffer.size() - m_nBuffered);
        std::memcpy(m_buffer.data() + m_nBuffered, bytes, part);
        m_nBuffered += part;
        bytes += part;
        length -= part;
    }
}

void OutputFile::WriteZeros(std::size_t length) {
    const char zeros[64] = {};
    while (length > 0) {
        const std::size_t part = std::min(length, sizeof(zeros));
        Write(zeros, part);
        length -= part;
    }
}

void OutputFile::Flush() {
    const char* data = m_buffer.data();
    std::size_t left = m_nBuffered;
    while (left > 0) {
        const ssize_t written = write(m_fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw VepackError(m_strPath + ": cannot write: " + std::strerror(errno));
        data += written;
        left -= std::size_t(written);
    }
    m_nBuffered = 0;
}

void OutputFile::Commit() {
    Flush();
    if (close(m_fd) != 0) {
        m_fd = -1;
        throw VepackError(m_strPath + ": cannot write: " + std::strerror(errno));
    }
    m_fd = -1;
    if (rename(m_strTempPath.c_str(), m_strPath.c_str()) != 0) {
        throw VepackError(m_strPath + ": cannot replace the output file: " + std::strerror(errno));
    }
    m_strTempPath.clear();
    SetPendingTemp("");
}

void InstallInterruptCleanup() {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) signal(signalNumber, RemovePendingTempAndReraise);
}

}  // namespace vepack
