#include "tools/PackageReader.h"

#include <cstring>
#include <vector>
#include <zlib.h>

#include "format/PackageLayout.h"
#include "tools/ByteOrder.h"
#include "tools/PackageEnd.h"
#include "tools/PeImage.h"
#include "tools/StubImage.h"

namespace vepack {

namespace {

// An index longer than this is taken as damage rather than allocated.
constexpr std::uint32_t kMaxIndexLength = 256u << 20;

// The installer's inflation: zlib's uncompress into a buffer of `capacity`
// bytes. Returns the inflated length, or -1 when the stream is damaged or
// does not fit.
long Inflate(const unsigned char* stream, std::size_t length, unsigned char* out, std::size_t capacity) {
    uLongf outLength = capacity;
    if (uncompress(out, &outLength, stream, uLong(length)) != Z_OK) return -1;
    return long(outLength);
}

}  // namespace

PackageReader::PackageReader(const ByteSource& installer, const std::optional<CodePage>& codePage)
    : m_installer(installer) {
    m_ullEnd = FindPackageEnd(installer);
    RefuseBareImage();
    ReadTrailer();
    LoadIndex(ReadIndexText(), codePage);
}

// A PE image with nothing after it is a stub (or another program), not an
// installer: say so rather than describe a trailer read from its code.
void PackageReader::RefuseBareImage() const {
    const auto headers = ReadPeHeaders(m_installer);
    if (!headers || m_ullEnd > headers->imageEnd) return;
    if (m_ullEnd < headers->imageEnd) {
        throw PackageFault("the file is cut short: " + std::to_string(m_ullEnd) + " bytes, while its PE image alone has " +
                           std::to_string(headers->imageEnd));
    }
    const StubInspection stub = InspectStub(m_installer);
    throw PackageFault(stub.kind == StubKind::kBare
                           ? "a bare installer stub: it holds no package"
                           : "holds no package: nothing follows its PE image");
}

void PackageReader::LoadIndex(const std::string& text, const std::optional<CodePage>& codePage) {
    const CodePage first = codePage ? *codePage : CodePage(kDefaultCodePage);
    m_profile = IndexProfile::Load(text, first);
    m_codePage = first;
    const std::int32_t recorded = m_profile.RecordedCodePage();
    if (codePage || recorded == 0) return;
    try {
        m_codePage = CodePage(recorded);
    } catch (const VepackError&) {
        throw PackageFault("the index records code page " + std::to_string(recorded) +
                           ", which this system cannot convert; give --codepage");
    }
    m_bCodePageRecorded = true;
    // An index without a byte-order mark is itself in that code page.
    if (recorded != first.Number()) m_profile = IndexProfile::Load(text, *m_codePage);
}

std::string PackageReader::ReadBytes(std::uint64_t offset, std::size_t length, const std::string& what) const {
    std::string bytes(length, '\0');
    if (!m_installer.ReadAt(offset, &bytes[0], length)) {
        throw PackageFault(what + ": cannot read " + std::to_string(length) + " bytes at offset " +
                           std::to_string(offset) + " (the file has " + std::to_string(m_installer.Size()) +
                           ")");
    }
    return bytes;
}

void PackageReader::ReadTrailer() {
    if (m_ullEnd < kTailSize) {
        throw PackageFault("the file is " + std::to_string(m_ullEnd) + " bytes long, too short for a package");
    }
    const std::string tail = ReadBytes(m_ullEnd - kTailSize, kTailSize, "trailer");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(tail.data());
    m_nIndexLength = LoadU32(bytes);
    m_nIndexBlockLength = LoadU32(bytes + 4);
    m_strConfigText = tail.substr(kIndexTrailerSize, kConfigTextSize);
    m_bEndMarker = tail.compare(kTailSize - kEndMarkerSize, kEndMarkerSize, kEndMarker) == 0;
}

std::string PackageReader::ReadIndexText() {
    if (m_nIndexBlockLength <= kIndexBlockPrefixSize) {
        throw PackageFault("index block length " + std::to_string(m_nIndexBlockLength) + " is 4 or less");
    }
    if (m_nIndexBlockLength > m_ullEnd - kTailSize) {
        throw PackageFault("index block length " + std::to_string(m_nIndexBlockLength) +
                           " reaches before the start of the file");
    }
    if (m_nIndexLength > kMaxIndexLength) {
        throw PackageFault("index length " + std::to_string(m_nIndexLength) + " is implausibly large");
    }
    const std::string block =
        ReadBytes(m_ullEnd - kTailSize - m_nIndexBlockLength, m_nIndexBlockLength, "index block");
    std::vector<unsigned char> text(std::size_t(m_nIndexLength) + 1);
    const long inflated = Inflate(reinterpret_cast<const unsigned char*>(block.data()) + kIndexBlockPrefixSize,
                                  block.size() - kIndexBlockPrefixSize, text.data(), text.size());
    if (inflated != long(m_nIndexLength)) {
        throw PackageFault("the index block does not inflate to the index length " +
                           std::to_string(m_nIndexLength) +
                           (inflated < 0 ? " (damaged stream)" : " (got " + std::to_string(inflated) + ")"));
    }
    return std::string(text.begin(), text.begin() + inflated);
}

std::string PackageReader::Describe(std::int32_t number) const {
    const IndexEntry entry = Entry(number);
    return "entry " + std::to_string(number) + " (" + entry.relativepath + entry.filename + ")";
}

std::uint32_t PackageReader::ChunkCount(std::int32_t number) const {
    const IndexEntry entry = Entry(number);
    if (entry.filepos < 0) throw PackageFault(Describe(number) + ": negative filepos " + std::to_string(entry.filepos));
    const std::string header = ReadBytes(std::uint64_t(entry.filepos), kRecordHeaderSize, Describe(number));
    return LoadU32(reinterpret_cast<const unsigned char*>(header.data()));
}

RecordSummary PackageReader::ReadRecord(std::int32_t number, const ChunkSink& sink) const {
    const IndexEntry entry = Entry(number);
    const std::string name = Describe(number);
    if (entry.index != number) {
        throw PackageFault(name + ": index " + std::to_string(entry.index) + " differs from the section number");
    }
    RecordSummary summary;
    summary.chunks = ChunkCount(number);
    std::uint64_t offset = std::uint64_t(entry.filepos) + kRecordHeaderSize;
    std::vector<unsigned char> payload(kMaxChunkPayload);
    std::vector<unsigned char> inflated(kChunkSourceSize);
    for (std::uint32_t chunk = 0; chunk < summary.chunks; ++chunk) {
        const std::string where = name + ": chunk " + std::to_string(chunk);
        const std::string header = ReadBytes(offset, kChunkHeaderSize, where);
        const unsigned char* fields = reinterpret_cast<const unsigned char*>(header.data());
        const std::size_t sourceLength = LoadU16(fields);
        const std::size_t payloadLength = LoadU16(fields + 2);
        if (sourceLength > kChunkSourceSize) {
            throw PackageFault(where + ": source length " + std::to_string(sourceLength) + " exceeds " +
                               std::to_string(kChunkSourceSize));
        }
        if (payloadLength < kMinChunkPayload) {
            throw PackageFault(where + ": payload length " + std::to_string(payloadLength) + " is below " +
                               std::to_string(kMinChunkPayload));
        }
        if (!m_installer.ReadAt(offset + kChunkHeaderSize, payload.data(), payloadLength)) {
            throw PackageFault(where + ": payload of " + std::to_string(payloadLength) + " bytes runs past the file");
        }
        const std::uint32_t prefix = LoadU32(payload.data());
        if (prefix != sourceLength) {
            throw PackageFault(where + ": payload prefix " + std::to_string(prefix) + " differs from source length " +
                               std::to_string(sourceLength));
        }
        const long length = Inflate(payload.data() + kPayloadPrefixSize, payloadLength - kPayloadPrefixSize,
                                    inflated.data(), inflated.size());
        if (length < 0) throw PackageFault(where + ": the zlib stream is damaged");
        if (std::size_t(length) != sourceLength) {
            throw PackageFault(where + ": inflates to " + std::to_string(length) + " bytes instead of " +
                               std::to_string(sourceLength));
        }
        if (sink) sink(inflated.data(), std::size_t(length));
        summary.sourceBytes += sourceLength;
        summary.payloadBytes += payloadLength;
        offset += kChunkHeaderSize + payloadLength;
    }
    if (summary.sourceBytes != std::uint64_t(entry.filesourcelen)) {
        throw PackageFault(name + ": chunks hold " + std::to_string(summary.sourceBytes) +
                           " bytes, filesourcelen is " + std::to_string(entry.filesourcelen));
    }
    return summary;
}

}  // namespace vepack
