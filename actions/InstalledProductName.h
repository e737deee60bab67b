#pragma once
// The product name an installed client declares in its "prod.ini" (section
// "oem", one key per interface language).
#include "base/VEString.h"

// The key of section "oem" that names the product in `language`.
const wchar_t* ProductNameKey(unsigned short language);

// The name in `dir` + "prod.ini" for the interface language; empty when the
// file or the key is missing.
VEStringW ReadInstalledProductName(const VEStringW& dir);
