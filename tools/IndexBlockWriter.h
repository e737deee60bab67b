#pragma once
// The index block built while the records are written: each entry's lines
// go through UTF-16LE straight into one zlib stream, so neither the index
// text nor its UTF-16 form is held whole, and vepack's memory stays about
// the same whatever the number of files. The text is the one BuildIndexText
// makes for the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include <zlib.h>

#include "tools/IndexEntry.h"

namespace vepack {

class IndexBlockWriter {
public:
    // `entryCount` entries will follow (entry 0, the stub, included);
    // `level` is vepack's level, 1 to 12 (zlib's levels stop at 9);
    // `codePage` (0: none) is recorded in the FileCount section.
    IndexBlockWriter(std::size_t entryCount, int level, int codePage = 0);
    ~IndexBlockWriter();
    IndexBlockWriter(const IndexBlockWriter&) = delete;
    IndexBlockWriter& operator=(const IndexBlockWriter&) = delete;

    // The next entry, numbered in the order of the calls.
    void Add(const IndexEntry& entry);
    // Ends the stream. Throws VepackError when fewer or more entries were
    // added than announced.
    void Finish();

    // After Finish: the text's length in bytes (mark included) and the
    // zlib stream of it.
    std::uint64_t TextLength() const { return m_ullTextLength; }
    const std::string& Stream() const { return m_stream; }

private:
    void Deflate(const std::string& bytes, int flush);

    z_stream m_z;
    std::size_t m_nExpected;
    std::size_t m_nAdded = 0;
    std::uint64_t m_ullTextLength = 0;
    std::string m_stream;
};

}  // namespace vepack
