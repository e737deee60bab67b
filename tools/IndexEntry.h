#pragma once
// One file entry of the package index (section FileInfo<index>).
#include <cstdint>
#include <string>

namespace vepack {

struct IndexEntry {
    std::int64_t index = 0;
    std::int64_t filepos = 0;        // offset of the file record
    std::int64_t filesourcelen = 0;  // length of the file
    std::int64_t fileziplen = 0;     // sum of the record's payload lengths
    std::string relativepath;        // UTF-8, "\" separators and a trailing "\", or empty
    std::string filename;            // UTF-8
};

}  // namespace vepack
