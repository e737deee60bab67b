#pragma once
#include <ostream>

#include "tools/CodePage.h"
#include "tools/PackageReader.h"

namespace vepack {

// Prints the configuration fields by name (in the reader's code page), the
// stub's version and one line per installed entry (path, size, compressed
// size, chunks).
void ListPackage(const PackageReader& reader, std::ostream& out);

}  // namespace vepack
