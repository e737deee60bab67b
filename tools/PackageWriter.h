#pragma once
// Builds an installer: the stub, then one record per payload file, the index
// block, the trailer, the configuration text and the end marker. Nothing is
// left at the output path unless the whole installer was written.
#include <cstdint>
#include <functional>
#include <string>

#include "format/PackageLayout.h"
#include "tools/ChunkCompressor.h"
#include "tools/PayloadScanner.h"
#include "tools/ProductDescription.h"

namespace vepack {

using ProgressSink = std::function<void(std::uint64_t doneBytes, std::uint64_t totalBytes)>;

struct PackOptions {
    std::string stubPath;               // a PE file
    std::string folder;                 // every regular file under it is packed
    std::string outPath;                // the installer to write
    ProductDescription product;         // configuration fields and code page
    unsigned jobs = 0;                  // compressing threads; 0: one per core
    int level = kDefaultLevel;          // libdeflate level 1..12
    std::uint64_t sizeLimit = kMaxInstallerSize;      // the installer stays below this
    std::size_t maxChunkPayload = kMaxChunkPayload;  // the reader's input buffer
    WarningSink warn;                   // skipped files etc.; may be empty
    ProgressSink progress;              // source bytes done; may be empty
};

struct PackResult {
    std::size_t fileCount = 0;          // installed files (entry 0 not counted)
    std::uint64_t sourceBytes = 0;
    std::uint64_t installerSize = 0;
};

// Throws VepackError with a message naming the file or field at fault; the
// output path is then left as it was.
PackResult PackFolder(const PackOptions& options);

// The number of compressing threads `jobs` stands for (0: one per core).
unsigned EffectiveJobs(unsigned jobs);

}  // namespace vepack
