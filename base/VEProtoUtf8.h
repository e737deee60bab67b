#pragma once
// The byte buffer's UTF-8 form. Each UTF-16 unit is encoded on its own, so a
// surrogate takes three bytes and a character beyond U+FFFF six; the decoder
// gives the same units back. Decoding stops at the first zero byte and at a
// multi-byte sequence that the end of the text cuts short.
#include "base/VEString.h"

// Number of bytes of the encoded form of `text` up to its first zero unit.
long long MeasureProtoUtf8(const wchar_t* text);

// Writes the encoded form of `text` (exactly MeasureProtoUtf8 bytes, no
// terminator) to `bytes`.
void EncodeProtoUtf8(const wchar_t* text, unsigned char* bytes);

// Decodes zero-terminated `bytes`.
VEStringW DecodeProtoUtf8(const unsigned char* bytes);
