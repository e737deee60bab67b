#include "tools/StubLocation.h"

#include <climits>
#include <unistd.h>

namespace vepack {

std::string StubBesideProgram(const std::string& programPath) {
    const std::size_t slash = programPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : programPath.substr(0, slash);
    return folder + "/" + VE_STUB_FROM_BIN;
}

std::string InstalledStubPath() {
    char path[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0) return {};
    return StubBesideProgram(std::string(path, std::size_t(length)));
}

}  // namespace vepack
