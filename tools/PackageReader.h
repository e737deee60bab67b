#pragma once
// Reads an installer the way the installer itself does: trailer at
// end − 784, index block before it, index inflated and read with the
// installer's INI rules, each file record reached through its filepos. The
// end is the end of the package (before a signature table, see PackageEnd.h).
// Every check the installer makes is made here too; the first one that fails
// throws a PackageFault describing it.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/ByteSource.h"
#include "tools/CodePage.h"
#include "tools/IndexEntry.h"
#include "tools/IndexProfile.h"
#include "tools/VepackError.h"

namespace vepack {

class PackageFault : public VepackError {
public:
    explicit PackageFault(const std::string& message) : VepackError(message) {}
};

struct RecordSummary {
    std::uint32_t chunks = 0;
    std::uint64_t sourceBytes = 0;    // sum of the chunks' source lengths
    std::uint64_t payloadBytes = 0;   // sum of the payload lengths
};

// Receives the inflated bytes of one chunk.
using ChunkSink = std::function<void(const unsigned char* data, std::size_t length)>;

class PackageReader {
public:
    // `ansiCodePage` decodes an index text without a byte-order mark.
    PackageReader(const ByteSource& installer, const CodePage& ansiCodePage);

    std::uint64_t PackageEnd() const { return m_ullEnd; }
    std::uint32_t IndexLength() const { return m_nIndexLength; }
    std::uint32_t IndexBlockLength() const { return m_nIndexBlockLength; }
    // The kConfigTextSize bytes of the configuration text.
    const std::string& ConfigText() const { return m_strConfigText; }
    bool HasEndMarker() const { return m_bEndMarker; }

    std::int32_t Count() const { return m_profile.FileCount(); }
    IndexEntry Entry(std::int32_t number) const { return m_profile.Entry(number); }

    // Reads entry `number`'s record, checks every chunk and hands the
    // inflated bytes to `sink` (may be empty).
    RecordSummary ReadRecord(std::int32_t number, const ChunkSink& sink) const;
    // The record's chunk count alone.
    std::uint32_t ChunkCount(std::int32_t number) const;

    // "entry N (relativepath + filename)", for messages.
    std::string Describe(std::int32_t number) const;

private:
    void ReadTrailer();
    void ReadIndex();
    std::string ReadBytes(std::uint64_t offset, std::size_t length, const std::string& what) const;

    const ByteSource& m_installer;
    const CodePage& m_codePage;
    std::uint64_t m_ullEnd = 0;
    std::uint32_t m_nIndexLength = 0;
    std::uint32_t m_nIndexBlockLength = 0;
    std::string m_strConfigText;
    bool m_bEndMarker = false;
    IndexProfile m_profile;
};

}  // namespace vepack
