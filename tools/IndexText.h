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

// The byte-order mark that starts the index text.
constexpr char kIndexTextMark[] = "\xFF\xFE";

// The lines of the index text, UTF-8, each ended by CR LF: the FileCount
// section (with the code page when `codePage` is not 0), and the section
// FileInfo<number> of one entry.
void AppendIndexHeader(std::string& text, std::size_t entryCount, int codePage);
void AppendIndexEntry(std::string& text, std::size_t number, const IndexEntry& entry);

// UTF-8 lines as the index stores them (UTF-16LE, without the mark); throws
// VepackError for text that is not valid UTF-8.
std::string IndexTextBytes(const std::string& utf8);

// The index text bytes for `entries`: section FileInfo<i> for entries[i]
// (its key index is entries[i].index, normally i), and the code page when
// `codePage` is not 0. The strings must be valid UTF-8; throws VepackError
// otherwise.
std::string BuildIndexText(const std::vector<IndexEntry>& entries, int codePage = 0);

}  // namespace vepack
