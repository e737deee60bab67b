#pragma once
// Whether a file is a bare installer stub of this project: a PE image whose
// version resource carries the stub marker, complete, with nothing appended
// but an Authenticode certificate table.
#include <cstdint>
#include <string>

#include "tools/ByteSource.h"

namespace vepack {

enum class StubKind {
    kBare,            // a stub to pack onto
    kNotPe,           // not a PE image at all
    kForeign,         // a PE image without the marker: another program
    kTruncated,       // shorter than its own sections
    kCarriesPackage,  // bytes after the image: already an installer (or damaged)
};

struct StubInspection {
    StubKind kind = StubKind::kNotPe;
    std::uint64_t imageEnd = 0;  // where the image's own bytes end
    std::string version;         // the marked stub's ProductVersion
    bool signedStub = false;     // a certificate table follows the image
};

StubInspection InspectStub(const ByteSource& file);

// Why `inspection` of `name` is no stub to pack onto (empty for kBare).
std::string StubProblem(const std::string& name, const StubInspection& inspection);

// The project's version recorded in an installer's stub (the front of the
// installer), or empty when its version resource carries no marker.
std::string StubVersion(const ByteSource& installer);

}  // namespace vepack
