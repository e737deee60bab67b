#include "package/PackageReader.h"

#include <zlib.h>

#include <vector>

#include "app/PackageEnd.h"
#include "package/PackageFormat.h"

namespace {

// A zlib stream never needs more than its text plus the framing of stored
// blocks; this leaves room for any writer and refuses trailers that would
// make us read a large part of the file as an index.
uint64_t LargestIndexStream(uint32_t indexLength) {
    return uint64_t(indexLength) + indexLength / 8 + 4096;
}

}  // namespace

PackageReader::PackageReader() : m_dwEnd(INVALID_FILE_SIZE), m_nIndexLength(0), m_nIndexBlockLength(0) {}

bool PackageReader::Open(const wchar_t* path) {
    Close();
    if (!m_file.Open(path, VEFileEx::kRead | VEFileEx::kOpenExisting)) return false;
    m_dwEnd = PackageEnd(m_file);
    return true;
}

void PackageReader::Close() {
    m_file.Close();
    m_dwEnd = INVALID_FILE_SIZE;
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
    if (m_dwEnd != INVALID_FILE_SIZE && m_dwEnd >= kPackageTailSize) {
        uint32_t trailer[2] = {0, 0};
        m_file.Seek(static_cast<LONG>(m_dwEnd - kPackageTailSize), FILE_BEGIN);
        if (ReadExactly(trailer, sizeof(trailer))) {
            m_nIndexLength = trailer[0];
            m_nIndexBlockLength = trailer[1];
        }
    }
    if (m_nIndexBlockLength <= kIndexBlockPrefixSize) return kIndexBlockTooShort;
    if (!TrailerFits()) return kIndexTrailerOutOfRange;

    std::vector<unsigned char> block(m_nIndexBlockLength, 0);
    m_file.Seek(static_cast<LONG>(m_dwEnd - kPackageTailSize - m_nIndexBlockLength), FILE_BEGIN);
    // A block that cannot be read stays zero and fails to inflate below.
    ReadExactly(block.data(), static_cast<int>(block.size()));
    return InflateIndex(block.data(), index);
}

bool PackageReader::TrailerFits() const {
    if (m_dwEnd == INVALID_FILE_SIZE || m_dwEnd < kPackageTailSize) return false;
    if (m_nIndexBlockLength > m_dwEnd - kPackageTailSize) return false;
    if (m_nIndexLength > kMaxIndexLength) return false;
    return m_nIndexBlockLength - kIndexBlockPrefixSize <= LargestIndexStream(m_nIndexLength);
}

PackageReader::IndexResult PackageReader::InflateIndex(const unsigned char* block, VEIniFile& index) {
    // One byte more than the text, so a stream that inflates longer shows.
    std::vector<unsigned char> text(size_t(m_nIndexLength) + 1, 0);
    uLongf length = m_nIndexLength + 1;
    const int result = uncompress(text.data(), &length, block + kIndexBlockPrefixSize,
                                  m_nIndexBlockLength - kIndexBlockPrefixSize);
    // A stream cut short may still deliver the whole text; without its
    // checksum it is damaged all the same.
    if (result != Z_OK || length != m_nIndexLength) return kIndexLengthMismatch;
    index.LoadBuffer(text.data(), static_cast<int>(m_nIndexLength));
    return kIndexLoaded;
}

bool PackageReader::ReadChunkCount(int filepos, uint32_t& count) {
    count = 0;
    if (filepos < 0 || m_dwEnd == INVALID_FILE_SIZE) return false;
    const uint64_t start = static_cast<uint32_t>(filepos);
    if (start + sizeof(uint32_t) > m_dwEnd) return false;
    m_file.Seek(filepos, FILE_BEGIN);
    uint32_t value = 0;
    if (!ReadExactly(&value, sizeof(value))) return false;
    const uint64_t room = m_dwEnd - (start + sizeof(uint32_t));
    if (uint64_t(value) * (kChunkHeaderSize + kMinChunkPayload) > room) return false;
    count = value;
    return true;
}

bool PackageReader::ReadChunkHeader(uint16_t& sourceLength, uint16_t& payloadLength) {
    uint16_t header[2] = {0, 0};
    const bool read = ReadExactly(header, sizeof(header));
    sourceLength = header[0];
    payloadLength = header[1];
    return read;
}

bool PackageReader::ReadPayload(unsigned char* buffer, int length) {
    return length > 0 && ReadExactly(buffer, length);
}
