#include "package/PackageReader.h"

#include <zlib.h>

#include <vector>

#include "package/InstallerFile.h"
#include "format/PackageLayout.h"

namespace {

// The index text is a few hundred bytes per file; anything above this is a
// damaged trailer, never a real index.
const uint32_t kMaxIndexLength = 64u << 20;

// The index text is inflated and parsed this much at a time.
const size_t kIndexPieceSize = 64 * 1024;

// A zlib stream never needs more than its text plus the framing of stored
// blocks; this leaves room for any writer and refuses trailers that would
// make us read a large part of the file as an index.
uint64_t LargestIndexStream(uint32_t indexLength) {
    return uint64_t(indexLength) + indexLength / 8 + 4096;
}

}  // namespace

PackageReader::PackageReader() : m_ullEnd(0), m_nIndexLength(0), m_nIndexBlockLength(0) {}

bool PackageReader::Open(const wchar_t* path) {
    Close();
    if (!m_file.Open(path, VEFileEx::kRead | VEFileEx::kOpenExisting)) return false;
    m_ullEnd = InstallerFile(m_file).PackageEnd();
    return true;
}

void PackageReader::Close() {
    m_file.Close();
    m_ullEnd = 0;
}

bool PackageReader::ReadExactly(void* buffer, int length) {
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < length) {
        const int got = m_file.Read(bytes + done, length - done);
        if (got <= 0) return false;
        done += got;
    }
    return length > 0;
}

PackageReader::IndexResult PackageReader::ReadIndex(VEIniFile& index) {
    m_nIndexLength = 0;
    m_nIndexBlockLength = 0;
    const InstallerFile installer(m_file);
    uint8_t bytes[kIndexTrailerSize] = {};
    if (m_ullEnd >= kTailSize && installer.ReadAt(m_ullEnd - kTailSize, bytes, kIndexTrailerSize)) {
        const IndexTrailer trailer = LoadIndexTrailer(bytes);
        m_nIndexLength = trailer.indexLength;
        m_nIndexBlockLength = trailer.indexBlockLength;
    }
    if (m_nIndexBlockLength <= kIndexBlockPrefixSize) return kIndexBlockTooShort;
    if (!TrailerFits()) return kIndexTrailerOutOfRange;

    std::vector<unsigned char> block(m_nIndexBlockLength, 0);
    // A block that cannot be read stays zero and fails to inflate below.
    installer.ReadAt(m_ullEnd - kTailSize - m_nIndexBlockLength, block.data(), m_nIndexBlockLength);
    return InflateIndex(block.data(), index) ? kIndexLoaded : kIndexLengthMismatch;
}

uint64_t PackageReader::GetRecordBytes() const {
    if (!TrailerFits()) return 0;
    return m_ullEnd - kTailSize - m_nIndexBlockLength;
}

bool PackageReader::TrailerFits() const {
    if (!IndexTrailerFits(IndexTrailer{m_nIndexLength, m_nIndexBlockLength}, m_ullEnd)) return false;
    if (m_nIndexLength > kMaxIndexLength) return false;
    return m_nIndexBlockLength - kIndexBlockPrefixSize <= LargestIndexStream(m_nIndexLength);
}

// The text goes to the profile piece by piece as it inflates: a large
// product's index is never held whole. A stream that gives more or less
// than the index length, or ends without its checksum, is damaged; the
// profile then holds part of the text and is not used.
bool PackageReader::InflateIndex(const unsigned char* block, VEIniFile& index) {
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<unsigned char*>(block + kIndexBlockPrefixSize);
    stream.avail_in = m_nIndexBlockLength - kIndexBlockPrefixSize;
    std::vector<unsigned char> piece(kIndexPieceSize);
    uint64_t total = 0;
    int result = Z_OK;
    index.BeginFeed();
    while (result == Z_OK && total <= m_nIndexLength) {
        stream.next_out = piece.data();
        stream.avail_out = static_cast<uInt>(piece.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const uInt produced = static_cast<uInt>(piece.size()) - stream.avail_out;
        total += produced;
        if (total <= m_nIndexLength) index.Feed(piece.data(), static_cast<int>(produced));
        if (result == Z_OK && produced == 0 && stream.avail_in == 0) result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    const bool whole = result == Z_STREAM_END && total == m_nIndexLength;
    if (whole) index.EndFeed();
    return whole;
}

bool PackageReader::ReadChunkCount(int filepos, uint32_t& count) {
    count = 0;
    if (filepos < 0) return false;
    const uint64_t start = static_cast<uint32_t>(filepos);
    if (start + kRecordHeaderSize > m_ullEnd) return false;
    uint8_t bytes[kRecordHeaderSize] = {};
    if (!InstallerFile(m_file).ReadAt(start, bytes, kRecordHeaderSize)) return false;
    const uint32_t value = LoadU32(bytes);
    const uint64_t room = m_ullEnd - (start + kRecordHeaderSize);
    if (uint64_t(value) * kMinChunkSize > room) return false;
    count = value;
    return true;
}

bool PackageReader::ReadChunkHeader(uint16_t& sourceLength, uint16_t& payloadLength) {
    uint8_t bytes[kChunkHeaderSize] = {};
    const bool read = ReadExactly(bytes, kChunkHeaderSize);
    const ChunkHeader header = LoadChunkHeader(bytes);
    sourceLength = header.sourceLength;
    payloadLength = header.payloadLength;
    return read;
}

bool PackageReader::ReadPayload(unsigned char* buffer, int length) {
    return length > 0 && ReadExactly(buffer, length);
}
