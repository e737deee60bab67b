#pragma once
// Writes the installed entries of a package into a host folder, "\" in the
// index becoming "/". A path that would leave the folder (absolute, "..",
// a drive or stream ":" or an existing symbolic link on the way) is refused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/PackageReader.h"

namespace vepack {

struct ExtractResult {
    std::int32_t files = 0;
    std::uint64_t bytes = 0;
};

// Refuses, before anything is written, a package holding an entry the
// installer refuses (each one goes to `error` first). Otherwise throws
// VepackError (PackageFault for damage) at the first problem; the file being
// written then is removed, earlier files stay.
ExtractResult ExtractPackage(const PackageReader& reader, const std::string& folder,
                             const std::function<void(const std::string&)>& error = nullptr);

// The host path components of an entry, or a reason in `problem`.
std::vector<std::string> SplitEntryPath(const std::string& relativepath, const std::string& filename,
                                        std::string& problem);

}  // namespace vepack
