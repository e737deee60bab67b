#pragma once
// The installer's entry-name rule over a package's index: what verify and
// extract refuse, exactly as the installer would.
#include <string>
#include <vector>

#include "tools/PackageReader.h"

namespace vepack {

// One message per installed entry (1 to Count - 1) whose relativepath or
// filename the installer refuses, or whose path is too long to install
// below a typical install directory for the configuration's product code.
std::vector<std::string> IndexNameProblems(const PackageReader& reader);

// Throws PackageFault when IndexNameProblems finds any; each problem goes to
// `report` first (when given), so one run names them all.
void RefuseBadIndexNames(const PackageReader& reader, const std::function<void(const std::string&)>& report);

}  // namespace vepack
