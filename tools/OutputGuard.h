#pragma once
// The output of pack never replaces one of its inputs or anything that is
// not a regular file: checked before anything is written, by device and
// inode (so another name, a relative path or a link to the same file is
// seen too).
#include <string>
#include <vector>

#include "tools/PayloadScanner.h"

namespace vepack {

struct NamedInput {
    std::string what;  // "the stub", "the product description"
    std::string path;
};

// Throws VepackError when `outPath` exists and is not a regular file (a
// device, a FIFO, a socket, a folder), when it is one of `inputs`, or when it
// lies inside `folder` (the packed folder), where it would be packed next
// time and could replace a payload file now.
void GuardOutput(const std::string& outPath, const std::vector<NamedInput>& inputs, const std::string& folder);

// Throws VepackError when `outPath` is one of the payload's files (another
// link to it elsewhere).
void GuardOutputAgainstPayload(const std::string& outPath, const std::vector<PayloadFile>& files);

}  // namespace vepack
