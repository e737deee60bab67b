#pragma once
#include <ostream>

#include "tools/CodePage.h"
#include "tools/PackageReader.h"

namespace vepack {

// Prints the configuration fields by name and one line per installed entry
// (path, size, compressed size, chunks).
void ListPackage(const PackageReader& reader, const CodePage& codePage, std::ostream& out);

}  // namespace vepack
