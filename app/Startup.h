#pragma once
// Reading the product configuration from the end of the installer's own file.
#include "format/PackageLayout.h"

// Reads the 768 configuration bytes that lie 776 bytes before the end of the
// package in `path`. The buffer stays zero when the file cannot be opened or
// read.
void ReadConfigBytes(const wchar_t* path, unsigned char (&bytes)[kConfigTextSize]);

// Reads the own file's configuration text into ProductConfig.
void LoadProductConfig();
