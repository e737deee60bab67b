#include "tools/PackageWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/ByteOrder.h"
#include "tools/ByteSource.h"
#include "tools/ChunkPipeline.h"
#include "tools/ConfigText.h"
#include "tools/EntryPathBudget.h"
#include "tools/IndexBlockWriter.h"
#include "tools/IndexEntry.h"
#include "tools/OutputFile.h"
#include "tools/OutputGuard.h"
#include "tools/ProductChecks.h"
#include "tools/StubImage.h"
#include "tools/VepackError.h"

namespace vepack {

namespace {

// More threads only add compressor memory once the disk is the limit.
constexpr unsigned kMaxJobs = 16;
constexpr std::size_t kCopyBufferSize = 1 << 20;
constexpr std::size_t kCodeField = 2;  // the product code: the install directory's last name

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint32_t ChunkCount(std::uint64_t size) {
    return std::uint32_t((size + kChunkSourceSize - 1) / kChunkSourceSize);
}

// Reads one payload file chunk by chunk, insisting that it keeps the size it
// had when the folder was scanned.
class SourceFile {
public:
    explicit SourceFile(const PayloadFile& file) : m_file(file) {
        m_fd = open(file.sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) throw VepackError(file.sourcePath + ": cannot read the file: " + std::strerror(errno));
        posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~SourceFile() { close(m_fd); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    void ReadExactly(unsigned char* buffer, std::size_t length) {
        while (length > 0) {
            const ssize_t got = read(m_fd, buffer, length);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw VepackError(m_file.sourcePath + ": cannot read the file: " + std::strerror(errno));
            if (got == 0) throw VepackError(m_file.sourcePath + ": the file shrank while it was being packed");
            buffer += got;
            length -= std::size_t(got);
        }
    }

    void ExpectEnd() {
        unsigned char extra;
        ssize_t got;
        do {
            got = read(m_fd, &extra, 1);
        } while (got < 0 && errno == EINTR);
        if (got > 0) throw VepackError(m_file.sourcePath + ": the file grew while it was being packed");
    }

private:
    const PayloadFile& m_file;
    int m_fd;
};

class Packer {
public:
    explicit Packer(const PackOptions& options) : m_options(options) {}

    PackResult Run() {
        const std::string configText = BuildConfigText(m_options.product);
        FileByteSource stub(m_options.stubPath);
        GuardOutput(m_options.outPath,
                    {{"the stub", m_options.stubPath}, {"the product description", m_options.productPath}},
                    m_options.folder);
        CheckStub(stub);
        CheckProductFields(m_options.product, m_findings);
        m_files = ScanPayload(m_options.folder, TypicalInstallDirUnitsFor(m_options.product.Field(kCodeField)),
                              m_findings);
        GuardOutputAgainstPayload(m_options.outPath, m_files);
        CheckProductAgainstPayload(m_options.product, m_files, m_findings);
        ReportFindings();
        for (const PayloadFile& file : m_files) m_ullTotal += file.size;
        IndexBlockWriter index(m_files.size() + 1, m_options.level, m_options.product.CodePageNumber());
        m_pIndex = &index;

        OutputFile out(m_options.outPath, m_options.sizeLimit);
        m_pOut = &out;
        CopyStub(stub);
        WriteRecords();
        WriteTail(configText);
        out.Commit();

        PackResult result;
        result.fileCount = m_files.size();
        result.sourceBytes = m_ullTotal;
        result.installerSize = out.Size();
        result.warnings = m_findings.warnings.size();
        return result;
    }

private:
    void ReportFindings() const {
        if (m_options.warn) {
            for (const std::string& warning : m_findings.warnings) m_options.warn("warning: " + warning);
        }
        if (m_options.error) {
            for (const std::string& error : m_findings.errors) m_options.error("error: " + error);
        }
        const std::size_t errors = m_findings.errors.size(), warnings = m_findings.warnings.size();
        if (errors > 0) {
            throw VepackError(std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                              (m_options.error ? "" : ", the first: " + m_findings.errors.front()) +
                              "; no installer written");
        }
        if (m_options.strict && warnings > 0) {
            throw VepackError(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                              " refused by --strict; no installer written");
        }
    }

    void CheckStub(const ByteSource& stub) {
        const StubInspection inspection = InspectStub(stub);
        if (inspection.kind != StubKind::kBare) {
            m_findings.Error(StubProblem(stub.Name(), inspection));
        } else if (inspection.signedStub) {
            m_findings.Warn(stub.Name() + ": the stub is signed; its signature does not cover the package, "
                            "sign the installer instead");
        }
    }

    void CopyStub(const ByteSource& stub) {
        std::vector<char> buffer(kCopyBufferSize);
        for (std::uint64_t offset = 0; offset < stub.Size();) {
            const std::size_t part = std::size_t(std::min<std::uint64_t>(buffer.size(), stub.Size() - offset));
            m_pOut->CheckFits(part);
            if (!stub.ReadAt(offset, buffer.data(), part)) throw VepackError(stub.Name() + ": cannot read the stub");
            m_pOut->Write(buffer.data(), part);
            offset += part;
        }
        IndexEntry entry;
        entry.index = 0;
        entry.filepos = 0;
        entry.filesourcelen = entry.fileziplen = std::int64_t(stub.Size());
        entry.filename = BaseNameOf(m_options.outPath);
        AddEntry(entry);
    }

    void WriteRecords() {
        ChunkPipeline pipeline(EffectiveJobs(m_options.jobs), m_options.level, m_options.maxChunkPayload,
                               [this](const CompressedChunk& chunk) { OnChunk(chunk); });
        for (std::size_t i = 0; i < m_files.size(); ++i) SubmitFile(pipeline, i);
        pipeline.Finish();
    }

    void SubmitFile(ChunkPipeline& pipeline, std::size_t fileNumber) {
        const PayloadFile& file = m_files[fileNumber];
        SourceFile source(file);
        const std::uint32_t chunks = ChunkCount(file.size);
        if (chunks == 0) pipeline.SubmitMarker({fileNumber, 0});
        std::uint64_t left = file.size;
        for (std::uint32_t chunk = 0; chunk < chunks; ++chunk) {
            const std::size_t length = std::size_t(std::min<std::uint64_t>(left, kChunkSourceSize));
            source.ReadExactly(pipeline.NextSource(), length);
            pipeline.Submit({fileNumber, chunk}, length);
            left -= length;
        }
        source.ExpectEnd();
    }

    void OnChunk(const CompressedChunk& chunk) {
        const PayloadFile& file = m_files[chunk.tag.file];
        const std::uint32_t chunks = ChunkCount(file.size);
        if (chunk.tag.chunk == 0) StartRecord(file, chunks);
        if (!chunk.marker) WriteChunk(file, chunk);
        if (chunk.marker || chunk.tag.chunk + 1 == chunks) AddEntry(m_current);
    }

    void AddEntry(const IndexEntry& entry) {
        m_pIndex->Add(entry);
        ++m_nEntries;
    }

    void StartRecord(const PayloadFile& file, std::uint32_t chunks) {
        m_current = IndexEntry();
        m_current.index = std::int64_t(m_nEntries);
        m_current.filepos = std::int64_t(m_pOut->Size());
        m_current.filesourcelen = std::int64_t(file.size);
        m_current.relativepath = file.RelativeDirectory();
        m_current.filename = file.FileName();
        unsigned char header[kRecordHeaderSize];
        StoreU32(header, chunks);
        m_pOut->Write(header, sizeof(header));
    }

    void WriteChunk(const PayloadFile& file, const CompressedChunk& chunk) {
        if (chunk.payloadLength == 0) {
            throw VepackError(file.sourcePath + ": chunk " + std::to_string(chunk.tag.chunk) +
                              " does not compress into " + std::to_string(m_options.maxChunkPayload) + " bytes");
        }
        unsigned char header[kChunkHeaderSize];
        StoreU16(header, std::uint16_t(chunk.sourceLength));
        StoreU16(header + 2, std::uint16_t(chunk.payloadLength));
        m_pOut->Write(header, sizeof(header));
        m_pOut->Write(chunk.payload, chunk.payloadLength);
        m_current.fileziplen += std::int64_t(chunk.payloadLength);
        m_ullDone += chunk.sourceLength;
        if (m_options.progress) m_options.progress(m_ullDone, m_ullTotal);
    }

    // Zero padding before the index block makes the installer's length a
    // multiple of 8, so a signature table can follow without padding of its
    // own; the reader finds the index block from the trailer and never sees
    // the padding.
    void WriteTail(const std::string& configText) {
        m_pIndex->Finish();
        const std::uint32_t indexLength = std::uint32_t(m_pIndex->TextLength());
        std::string block;
        AppendU32(block, indexLength);
        block += m_pIndex->Stream();
        const std::uint64_t unpadded = m_pOut->Size() + block.size() + kTailSize;
        const std::size_t padding = std::size_t((kPackageAlignment - unpadded % kPackageAlignment) % kPackageAlignment);
        m_pOut->CheckFits(padding + block.size() + kTailSize);
        m_pOut->WriteZeros(padding);
        m_pOut->Write(block);
        std::string trailer;
        AppendU32(trailer, indexLength);
        AppendU32(trailer, std::uint32_t(block.size()));
        m_pOut->Write(trailer);
        m_pOut->Write(configText);
        m_pOut->Write(kEndMarker, kEndMarkerSize);
    }

    const PackOptions& m_options;
    Findings m_findings;
    std::vector<PayloadFile> m_files;
    IndexBlockWriter* m_pIndex = nullptr;  // the index, built as the records are written
    std::size_t m_nEntries = 0;
    IndexEntry m_current;
    OutputFile* m_pOut = nullptr;
    std::uint64_t m_ullTotal = 0;
    std::uint64_t m_ullDone = 0;
};

}  // namespace

unsigned EffectiveJobs(unsigned jobs) {
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    return std::min(jobs, kMaxJobs);
}

PackResult PackFolder(const PackOptions& options) { return Packer(options).Run(); }

}  // namespace vepack
