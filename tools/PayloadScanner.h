#pragma once
// The files of a payload folder, in package order.
//
// Every regular file under the folder becomes one entry, sorted byte-wise by
// its UTF-8 path relative to the folder written with "/" separators (so
// "a/b.txt" < "a0.txt" < "b.txt"). Symbolic links are never followed (neither
// to files nor to directories: nothing outside the folder is packed, and
// nothing is packed twice) and, like every other non-regular file (FIFOs,
// sockets, devices), they are skipped with a warning. Empty directories have
// no entry in the package format and are left out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vepack {

struct PayloadFile {
    std::string sourcePath;         // host path to read
    std::string relativePath;       // "dir/sub/name", UTF-8
    std::string relativeDirectory;  // "dir\sub\" or empty, as stored in the index
    std::string fileName;
    std::uint64_t size = 0;
};

using WarningSink = std::function<void(const std::string&)>;

// Throws VepackError naming the path when the folder cannot be read, a name
// cannot be held by Windows, two names would be the same file on Windows, or
// a file is too large or cannot be opened. `excludedPath` (the output file)
// is never packed even when it lies inside the folder.
std::vector<PayloadFile> ScanPayload(const std::string& folder, const std::string& excludedPath,
                                     const WarningSink& warn);

}  // namespace vepack
