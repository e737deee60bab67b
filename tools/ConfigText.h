#pragma once
// The 768-byte configuration text at the end of the installer: the ten
// fields of the product description joined with ";" in the target systems'
// ANSI code page, padded with zero bytes.
#include <array>
#include <string>

#include "format/PackageLayout.h"
#include "tools/CodePage.h"
#include "tools/ProductDescription.h"

namespace vepack {

// Exactly kConfigTextSize bytes. Throws VepackError naming the description and
// the field when a field holds ";" or a zero character, when one of fields 0
// to 3 is longer than 255 UTF-16 units, when a character has no encoding in
// the code page, or when the encoded text does not fit.
std::string BuildConfigText(const ProductDescription& product);

// The fields of a stored text, read as the installer does: bytes up to the
// first zero, split at every ";", missing fields empty, fields beyond the
// tenth dropped. Decoded to UTF-8.
std::array<std::string, kConfigFieldCount> SplitConfigText(const std::string& stored, const CodePage& codePage);

}  // namespace vepack
