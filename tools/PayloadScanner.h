#pragma once
// The files of a payload folder, in package order.
//
// Every regular file under the folder becomes one entry, sorted byte-wise by
// its UTF-8 path relative to the folder written with "/" separators (so
// "a/b.txt" < "a0.txt" < "b.txt"). Symbolic links are never followed (neither
// to files nor to directories: nothing outside the folder is packed, and
// nothing is packed twice) and, like every other non-regular file (FIFOs,
// sockets, devices), they are skipped with a warning. Empty directories have
// no entry in the package format: they are dropped with a warning.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tools/Findings.h"

namespace vepack {

// One per payload file, held for the whole run: kept small (the index's
// directory and name are derived from the relative path when needed), so
// that a product of many files costs little memory.
struct PayloadFile {
    std::string sourcePath;    // host path to read
    std::string relativePath;  // "dir/sub/name", UTF-8
    std::uint64_t size = 0;
    dev_t device = 0;          // identity of the host file
    ino_t inode = 0;

    // "dir\sub\" or empty, as stored in the index.
    std::string RelativeDirectory() const;
    std::string FileName() const;
};

using WarningSink = std::function<void(const std::string&)>;

// Every name Windows cannot hold or the installer refuses, every two names
// that would be one file on Windows, every path too long to install below
// an install directory of `installDirUnits` and every file too large go to
// `findings` as errors, all in one scan; skipped files and dropped folders as
// warnings. Throws VepackError naming the path when the folder cannot be
// read or a file cannot be opened.
std::vector<PayloadFile> ScanPayload(const std::string& folder, std::size_t installDirUnits, Findings& findings);

}  // namespace vepack
