#pragma once
// The configuration text at the end of the installer: 768 bytes in the
// system's ANSI code page, fields separated by ";".
#include "base/ProductConfig.h"
#include "format/PackageLayout.h"

// Fills `config` (every field but the language) from the 768 bytes of a
// configuration text. Missing fields are empty, fields from number 10 on are
// ignored, and fields 0 to 3 are cut to 255 characters.
void ParseConfigText(const unsigned char (&bytes)[kConfigTextSize], ProductConfiguration& config);
