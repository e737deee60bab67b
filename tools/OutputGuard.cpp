#include "tools/OutputGuard.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "tools/VepackError.h"

namespace vepack {

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

bool IdentityOf(const std::string& path, Identity& identity) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

bool Same(const Identity& a, const Identity& b) { return a.device == b.device && a.inode == b.inode; }

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ParentOf(const std::string& canonical) {
    const std::size_t slash = canonical.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : canonical.substr(0, slash);
}

void RefuseNonRegular(const std::string& outPath) {
    struct stat info;
    if (stat(outPath.c_str(), &info) != 0) return;  // nothing there (or a dangling link): created anew
    if (S_ISDIR(info.st_mode)) throw VepackError(outPath + ": the output is a folder");
    if (!S_ISREG(info.st_mode)) {
        throw VepackError(outPath + ": the output exists and is not a regular file (a device, FIFO or socket); "
                          "vepack replaces only regular files");
    }
}

// Whether the folder that will hold the output is `folder` or lies below it.
bool OutputInsideFolder(const std::string& outPath, const std::string& folder) {
    Identity packed;
    if (!IdentityOf(folder, packed)) return false;
    char resolved[PATH_MAX];
    if (!realpath(DirectoryOf(outPath).c_str(), resolved)) return false;
    std::string directory = resolved;
    while (true) {
        Identity current;
        if (IdentityOf(directory, current) && Same(current, packed)) return true;
        if (directory == "/") return false;
        directory = ParentOf(directory);
    }
}

}  // namespace

void GuardOutput(const std::string& outPath, const std::vector<NamedInput>& inputs, const std::string& folder) {
    RefuseNonRegular(outPath);
    Identity output;
    if (IdentityOf(outPath, output)) {
        for (const NamedInput& input : inputs) {
            Identity other;
            if (IdentityOf(input.path, other) && Same(output, other)) {
                throw VepackError(outPath + ": the output is " + input.what + " (" + input.path +
                                  "); choose another --out");
            }
        }
    }
    if (OutputInsideFolder(outPath, folder)) {
        throw VepackError(outPath + ": the output lies inside the packed folder " + folder +
                          "; write it outside the folder");
    }
}

void GuardOutputAgainstPayload(const std::string& outPath, const std::vector<PayloadFile>& files) {
    Identity output;
    if (!IdentityOf(outPath, output)) return;
    for (const PayloadFile& file : files) {
        if (Same(output, Identity{file.device, file.inode})) {
            throw VepackError(outPath + ": the output is the payload file " + file.sourcePath +
                              "; choose another --out");
        }
    }
}

}  // namespace vepack
