#pragma once
// The package index as the installer reads it: UTF-16LE with the mark FF FE,
// lines ended by CR LF, "key=value" without blanks:
//
//   [FileCount]
//   Count=<number of entries, entry 0 included>
//   CodePage=<the configuration text's code page>   (read by vepack only)
//   [FileInfo0]
//   index=0
//   filepos=...
//   filesourcelen=...
//   fileziplen=...
//   relativepath=...
//   filename=...
//   [FileInfo1]
//   ...
#include <string>
#include <vector>

#include "tools/IndexEntry.h"

namespace vepack {

// The key that records the configuration text's code page, so that list,
// verify and extract decode it without being told; the installer reads
// only the keys it knows and ignores it.
extern const char kCodePageKey[];

// The index text bytes for `entries`: section FileInfo<i> for entries[i]
// (its key index is entries[i].index, normally i), and the code page when
// `codePage` is not 0. The strings must be valid UTF-8; throws VepackError
// otherwise.
std::string BuildIndexText(const std::vector<IndexEntry>& entries, int codePage = 0);

}  // namespace vepack
