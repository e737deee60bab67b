#include "tools/PayloadScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/Utf16.h"
#include "tools/VepackError.h"
#include "tools/WindowsName.h"

namespace vepack {

namespace {

// filesourcelen is a signed 32-bit value in the index.
constexpr std::uint64_t kMaxFileSize = 0x7FFFFFFF;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool valid = false;
};

FileIdentity IdentityOf(const std::string& path) {
    struct stat info;
    FileIdentity identity;
    if (!path.empty() && stat(path.c_str(), &info) == 0) identity = {info.st_dev, info.st_ino, true};
    return identity;
}

std::string JoinPath(const std::string& left, const std::string& right) {
    if (left.empty()) return right;
    return left.back() == '/' ? left + right : left + "/" + right;
}

class Scanner {
public:
    Scanner(const std::string& folder, const std::string& excludedPath, const WarningSink& warn)
        : m_strFolder(folder), m_excluded(IdentityOf(excludedPath)), m_warn(warn) {}

    std::vector<PayloadFile> Scan() {
        struct stat info;
        if (stat(m_strFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            throw VepackError(m_strFolder + ": not a readable folder");
        }
        ScanDirectory("");
        std::sort(m_files.begin(), m_files.end(),
                  [](const PayloadFile& a, const PayloadFile& b) { return a.relativePath < b.relativePath; });
        return std::move(m_files);
    }

private:
    void ScanDirectory(const std::string& relative) {
        const std::string path = JoinPath(m_strFolder, relative);
        DIR* directory = opendir(path.c_str());
        if (!directory) throw VepackError(path + ": cannot read the folder: " + std::strerror(errno));
        std::vector<std::string> names;
        while (dirent* item = readdir(directory)) {
            const std::string name = item->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(directory);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) AddItem(JoinPath(relative, name), name);
    }

    void AddItem(const std::string& relative, const std::string& name) {
        const std::string path = JoinPath(m_strFolder, relative);
        struct stat info;
        if (lstat(path.c_str(), &info) != 0) throw VepackError(path + ": " + std::strerror(errno));
        if (S_ISLNK(info.st_mode)) {
            m_warn("warning: " + path + ": symbolic link skipped");
            return;
        }
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) {
            m_warn("warning: " + path + ": not a regular file, skipped");
            return;
        }
        if (m_excluded.valid && info.st_dev == m_excluded.device && info.st_ino == m_excluded.inode) {
            m_warn("warning: " + path + ": the output file itself, skipped");
            return;
        }
        CheckName(path, name);
        RegisterWindowsName(path, relative);
        if (S_ISDIR(info.st_mode)) {
            ScanDirectory(relative);
        } else {
            AddFile(path, relative, name, std::uint64_t(info.st_size));
        }
    }

    void CheckName(const std::string& path, const std::string& name) {
        const std::string problem = WindowsNameProblem(name);
        if (!problem.empty()) throw VepackError(path + ": " + problem);
    }

    // Two host names that Windows sees as one (case differences) would
    // overwrite each other on the target.
    void RegisterWindowsName(const std::string& path, const std::string& relative) {
        const std::u16string folded = FoldWindowsCase(Utf8ToUtf16(relative).value_or(u""));
        const auto inserted = m_windowsNames.emplace(folded, path);
        if (!inserted.second) {
            throw VepackError(path + ": same Windows name as " + inserted.first->second +
                              " (names differ only in case)");
        }
    }

    void AddFile(const std::string& path, const std::string& relative, const std::string& name, std::uint64_t size) {
        if (size > kMaxFileSize) {
            throw VepackError(path + ": " + std::to_string(size) + " bytes; a packaged file must stay below 2 GiB");
        }
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw VepackError(path + ": cannot read the file: " + std::strerror(errno));
        close(fd);
        PayloadFile file;
        file.sourcePath = path;
        file.relativePath = relative;
        file.fileName = name;
        const std::size_t slash = relative.rfind('/');
        if (slash != std::string::npos) {
            file.relativeDirectory = relative.substr(0, slash + 1);
            std::replace(file.relativeDirectory.begin(), file.relativeDirectory.end(), '/', '\\');
        }
        file.size = size;
        m_files.push_back(std::move(file));
    }

    std::string m_strFolder;
    FileIdentity m_excluded;
    const WarningSink& m_warn;
    std::map<std::u16string, std::string> m_windowsNames;
    std::vector<PayloadFile> m_files;
};

}  // namespace

std::vector<PayloadFile> ScanPayload(const std::string& folder, const std::string& excludedPath,
                                     const WarningSink& warn) {
    return Scanner(folder, excludedPath, warn).Scan();
}

}  // namespace vepack
