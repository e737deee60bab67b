#pragma once
// Conversions between UTF-8 (host file names, product description) and
// UTF-16 (the index text, Windows' own strings).
#include <optional>
#include <string>

namespace vepack {

// Empty result when `text` is not valid UTF-8 (overlong forms, surrogates and
// values beyond U+10FFFF are invalid).
std::optional<std::u16string> Utf8ToUtf16(const std::string& text);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);

// UTF-16LE bytes of `text`, without a byte-order mark.
std::string Utf16ToLittleEndianBytes(const std::u16string& text);

}  // namespace vepack
