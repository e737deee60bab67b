#include "tools/PayloadScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/EntryPathBudget.h"
#include "tools/Utf16.h"
#include "tools/VepackError.h"
#include "tools/WindowsName.h"

namespace vepack {

namespace {

// filesourcelen is a signed 32-bit value in the index.
constexpr std::uint64_t kMaxFileSize = 0x7FFFFFFF;

std::string JoinPath(const std::string& left, const std::string& right) {
    if (left.empty()) return right;
    return left.back() == '/' ? left + right : left + "/" + right;
}

class Scanner {
public:
    Scanner(const std::string& folder, std::size_t installDirUnits, Findings& findings)
        : m_strFolder(folder), m_nInstallDirUnits(installDirUnits), m_findings(findings) {}

    std::vector<PayloadFile> Scan() {
        struct stat info;
        if (stat(m_strFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            throw VepackError(m_strFolder + ": not a readable folder");
        }
        const Subtree root = ScanDirectory("", true);
        if (root.files == 0) {
            m_findings.Warn(m_strFolder + ": no file to pack; the installer will install nothing");
        } else {
            for (const std::string& empty : root.emptyFolders) {
                m_findings.Warn(empty + ": empty folder dropped (the package holds files only)");
            }
        }
        std::sort(m_files.begin(), m_files.end(),
                  [](const PayloadFile& a, const PayloadFile& b) { return a.relativePath < b.relativePath; });
        return std::move(m_files);
    }

private:
    // What a folder contributed: files, and its topmost folders without any.
    struct Subtree {
        std::size_t files = 0;
        std::vector<std::string> emptyFolders;
    };

    Subtree ScanDirectory(const std::string& relative, bool nameIsUsable) {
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
        Subtree subtree;
        for (const std::string& name : names) AddItem(JoinPath(relative, name), name, nameIsUsable, subtree);
        return subtree;
    }

    void AddItem(const std::string& relative, const std::string& name, bool parentUsable, Subtree& parent) {
        const std::string path = JoinPath(m_strFolder, relative);
        struct stat info;
        if (lstat(path.c_str(), &info) != 0) throw VepackError(path + ": " + std::strerror(errno));
        if (S_ISLNK(info.st_mode)) {
            m_findings.Warn(path + ": symbolic link skipped");
            return;
        }
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) {
            m_findings.Warn(path + ": not a regular file, skipped");
            return;
        }
        // Below a refused name only names are checked: their own faults are
        // reported too, but no path is measured or registered for them.
        const bool usable = CheckName(path, name) && parentUsable && RegisterWindowsName(path, relative);
        if (S_ISDIR(info.st_mode)) {
            Subtree child = ScanDirectory(relative, usable);
            parent.files += child.files;
            if (child.files == 0) {
                parent.emptyFolders.push_back(path);
            } else {
                parent.emptyFolders.insert(parent.emptyFolders.end(), child.emptyFolders.begin(),
                                           child.emptyFolders.end());
            }
        } else {
            ++parent.files;
            AddFile(path, relative, name, info, usable);
        }
    }

    bool CheckName(const std::string& path, const std::string& name) {
        const std::string problem = WindowsNameProblem(name);
        if (problem.empty()) return true;
        m_findings.Error(path + ": " + problem);
        return false;
    }

    // Two host names that Windows sees as one (case differences) would
    // overwrite each other on the target.
    bool RegisterWindowsName(const std::string& path, const std::string& relative) {
        const std::u16string folded = FoldWindowsCase(Utf8ToUtf16(relative).value_or(u""));
        const auto inserted = m_windowsNames.emplace(folded, path);
        if (inserted.second) return true;
        m_findings.Error(path + ": same Windows name as " + inserted.first->second + " (names differ only in case)");
        return false;
    }

    void AddFile(const std::string& path, const std::string& relative, const std::string& name,
                 const struct stat& info, bool usable) {
        const std::uint64_t size = std::uint64_t(info.st_size);
        if (size > kMaxFileSize) {
            m_findings.Error(path + ": " + std::to_string(size) + " bytes; a packaged file must stay below 2 GiB");
            return;
        }
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) throw VepackError(path + ": cannot read the file: " + std::strerror(errno));
        close(fd);
        if (!usable) return;
        PayloadFile file;
        file.sourcePath = path;
        file.relativePath = relative;
        file.size = size;
        file.device = info.st_dev;
        file.inode = info.st_ino;
        const std::string tooLong = EntryPathBudgetProblem(
            m_nInstallDirUnits, Utf8ToUtf16(file.RelativeDirectory()).value_or(u""), Utf8ToUtf16(name).value_or(u""));
        if (!tooLong.empty()) {
            m_findings.Error(path + ": " + tooLong);
            return;
        }
        m_files.push_back(std::move(file));
    }

    std::string m_strFolder;
    std::size_t m_nInstallDirUnits;
    Findings& m_findings;
    std::map<std::u16string, std::string> m_windowsNames;
    std::vector<PayloadFile> m_files;
};

}  // namespace

std::string PayloadFile::RelativeDirectory() const {
    const std::size_t slash = relativePath.rfind('/');
    if (slash == std::string::npos) return std::string();
    std::string directory = relativePath.substr(0, slash + 1);
    std::replace(directory.begin(), directory.end(), '/', '\\');
    return directory;
}

std::string PayloadFile::FileName() const {
    const std::size_t slash = relativePath.rfind('/');
    return slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
}

std::vector<PayloadFile> ScanPayload(const std::string& folder, std::size_t installDirUnits, Findings& findings) {
    return Scanner(folder, installDirUnits, findings).Scan();
}

}  // namespace vepack
