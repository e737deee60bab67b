#include "tools/IndexBlockWriter.h"

#include <algorithm>

#include "tools/IndexText.h"
#include "tools/VepackError.h"

namespace vepack {

namespace {

constexpr std::size_t kOutputPiece = 64 * 1024;

}  // namespace

IndexBlockWriter::IndexBlockWriter(std::size_t entryCount, int level, int codePage)
    : m_z(), m_nExpected(entryCount) {
    if (deflateInit(&m_z, std::clamp(level, 1, 9)) != Z_OK) throw VepackError("cannot start the index compression");
    std::string header;
    AppendIndexHeader(header, entryCount, codePage);
    Deflate(kIndexTextMark + IndexTextBytes(header), Z_NO_FLUSH);
}

IndexBlockWriter::~IndexBlockWriter() { deflateEnd(&m_z); }

void IndexBlockWriter::Add(const IndexEntry& entry) {
    std::string lines;
    AppendIndexEntry(lines, m_nAdded++, entry);
    Deflate(IndexTextBytes(lines), Z_NO_FLUSH);
}

void IndexBlockWriter::Finish() {
    if (m_nAdded != m_nExpected) {
        throw VepackError("index: " + std::to_string(m_nAdded) + " entries written, " + std::to_string(m_nExpected) +
                          " announced");
    }
    Deflate(std::string(), Z_FINISH);
}

void IndexBlockWriter::Deflate(const std::string& bytes, int flush) {
    m_ullTextLength += bytes.size();
    m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    m_z.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    do {
        char piece[kOutputPiece];
        m_z.next_out = reinterpret_cast<Bytef*>(piece);
        m_z.avail_out = sizeof(piece);
        result = deflate(&m_z, flush);
        if (result == Z_STREAM_ERROR) throw VepackError("index compression failed");
        m_stream.append(piece, sizeof(piece) - m_z.avail_out);
    } while (m_z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

}  // namespace vepack
