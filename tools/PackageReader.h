#pragma once
// Reads an installer the way the installer itself does: trailer at
// end − 784, index block before it, index inflated and read with the
// installer's INI rules, each file record reached through its filepos. The
// end is the end of the package (before a signature table, see PackageEnd.h).
// Every check the installer makes is made here too; the first one that fails
// throws a PackageFault describing it.
#include <cstdint>
#include <functional>
#include <optional>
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
    // The configuration text (and an index text without a byte-order mark)
    // is decoded in `codePage` when given, else in the code page the index
    // records, else in the default code page 936.
    explicit PackageReader(const ByteSource& installer, const std::optional<CodePage>& codePage = std::nullopt);

    const ByteSource& Installer() const { return m_installer; }
    const CodePage& TextCodePage() const { return *m_codePage; }
    // Whether the code page came from the index rather than an option or the default.
    bool CodePageRecorded() const { return m_bCodePageRecorded; }

    std::uint64_t PackageEnd() const { return m_ullEnd; }
    std::uint32_t IndexLength() const { return m_nIndexLength; }
    std::uint32_t IndexBlockLength() const { return m_nIndexBlockLength; }
    // The kConfigTextSize bytes of the configuration text.
    const std::string& ConfigText() const { return m_strConfigText; }
    bool HasEndMarker() const { return m_bEndMarker; }

    std::int32_t Count() const { return m_profile.FileCount(); }
    IndexEntry Entry(std::int32_t number) const { return m_profile.Entry(number); }
    void EntryNames(std::int32_t number, std::u16string& relativePath, std::u16string& fileName) const {
        m_profile.EntryNames(number, relativePath, fileName);
    }

    // Reads entry `number`'s record, checks every chunk and hands the
    // inflated bytes to `sink` (may be empty).
    RecordSummary ReadRecord(std::int32_t number, const ChunkSink& sink) const;
    // The record's chunk count alone.
    std::uint32_t ChunkCount(std::int32_t number) const;

    // "entry N (relativepath + filename)", for messages.
    std::string Describe(std::int32_t number) const;

private:
    void RefuseBareImage() const;
    void ReadTrailer();
    std::string ReadIndexText();
    void LoadIndex(const std::string& text, const std::optional<CodePage>& codePage);
    std::string ReadBytes(std::uint64_t offset, std::size_t length, const std::string& what) const;

    const ByteSource& m_installer;
    std::optional<CodePage> m_codePage;
    bool m_bCodePageRecorded = false;
    std::uint64_t m_ullEnd = 0;
    std::uint32_t m_nIndexLength = 0;
    std::uint32_t m_nIndexBlockLength = 0;
    std::string m_strConfigText;
    bool m_bEndMarker = false;
    IndexProfile m_profile;
};

}  // namespace vepack
