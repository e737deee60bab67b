#pragma once
// Reads the package appended to an installer file: the trailer at end - 784,
// the index block and its inflated text, and the file records chunk by
// chunk. Every length that comes from the file is checked against the file
// before anything is allocated or read for it.
#include <stdint.h>

#include "base/VEFileEx.h"
#include "base/VEIniFile.h"

class PackageReader {
public:
    enum IndexResult {
        kIndexLoaded,
        kIndexBlockTooShort,      // block length of 4 or less
        kIndexTrailerOutOfRange,  // lengths that cannot belong to this file
        kIndexLengthMismatch,     // the stream does not inflate to the index length
    };

    PackageReader();

    // Opens the installer for reading, sharing reads and writes.
    bool Open(const wchar_t* path);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }

    // Reads the trailer and the index block and loads the inflated text
    // into `index`. A trailer that cannot be read counts as zero lengths.
    IndexResult ReadIndex(VEIniFile& index);
    // The trailer's values as last read, for messages.
    uint32_t GetIndexLength() const { return m_nIndexLength; }
    uint32_t GetIndexBlockLength() const { return m_nIndexBlockLength; }
    // The bytes before the index block, where the stub and the file records
    // lie; 0 until an index was read.
    uint64_t GetRecordBytes() const;

    // Positions at the file record at `filepos` and reads its chunk count.
    // False when no record can start there (negative, or fewer than 4 bytes
    // before the package end) or when that many chunks (at least 9 bytes
    // each) cannot fit before the package end.
    bool ReadChunkCount(int filepos, uint32_t& count);
    // The next chunk's two header fields; false on a short read.
    bool ReadChunkHeader(uint16_t& sourceLength, uint16_t& payloadLength);
    // Exactly `length` bytes; false for a length of 0 or a short read.
    bool ReadPayload(unsigned char* buffer, int length);

private:
    bool ReadExactly(void* buffer, int length);
    bool TrailerFits() const;
    // Inflates the index block into the profile; false when it does not
    // give exactly the index length.
    bool InflateIndex(const unsigned char* block, VEIniFile& index);

    VEFileEx m_file;
    uint64_t m_ullEnd;  // package end; 0 when unknown
    uint32_t m_nIndexLength;
    uint32_t m_nIndexBlockLength;
};
