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
    std::string stubPath;               // a bare installer stub of this project
    std::string folder;                 // every regular file under it is packed
    std::string outPath;                // the installer to write
    ProductDescription product;         // configuration fields and code page
    std::string productPath;            // its file, never replaced by the output; may be empty
    unsigned jobs = 0;                  // compressing threads; 0: one per core
    int level = kDefaultLevel;          // libdeflate level 1..12
    std::uint64_t sizeLimit = kMaxInstallerSize;      // the installer stays below this
    std::size_t maxChunkPayload = kMaxChunkPayload;  // the reader's input buffer
    bool strict = false;                // warnings refuse the package too
    WarningSink warn;                   // "warning: ..." lines; may be empty
    WarningSink error;                  // "error: ..." lines, all before the throw; may be empty
    ProgressSink progress;              // source bytes done; may be empty
};

struct PackResult {
    std::size_t fileCount = 0;          // installed files (entry 0 not counted)
    std::uint64_t sourceBytes = 0;
    std::uint64_t installerSize = 0;
    std::size_t warnings = 0;
};

// Checks every input first: each problem found (bad names, fields, the
// stub, the output) goes to `error`, each warning to `warn`, and then
// VepackError is thrown when there was an error (or, with `strict`, a
// warning) before anything is written. Throws VepackError naming the file at
// fault for failures while writing; the output path is then left as it was.
PackResult PackFolder(const PackOptions& options);

// The number of compressing threads `jobs` stands for (0: one per core).
unsigned EffectiveJobs(unsigned jobs);

}  // namespace vepack
