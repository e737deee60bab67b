#pragma once
// Checks every installed entry of a package as the installer would extract
// it, without writing anything.
#include <cstdint>

#include "tools/PackageReader.h"
#include "tools/PayloadScanner.h"

namespace vepack {

struct VerifyResult {
    std::int32_t files = 0;          // entries 1 to Count - 1
    std::uint64_t sourceBytes = 0;
};

// Throws PackageFault when an entry's name is refused by the installer (all
// such entries go to `error` first) or at the first damaged record.
// Departures the installer ignores (a wrong fileziplen, a damaged end
// marker) go to `warn`.
VerifyResult VerifyPackage(const PackageReader& reader, const WarningSink& warn,
                           const WarningSink& error = WarningSink());

}  // namespace vepack
