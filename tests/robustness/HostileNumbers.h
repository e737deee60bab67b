#pragma once
// Texts for the numeric values of a package index that a damaged or hostile
// index might carry, and the number each one denotes to the index reader.
#include <stdint.h>

#include <string>
#include <vector>

// Hostile spellings around `original`: limits and overflows, signs, blanks,
// junk after the digits, non-ASCII digits, an embedded zero unit, and
// `original` shifted by small and by chunk-sized amounts, plus each of
// `related` (other offsets or lengths of the same package).
std::vector<std::wstring> HostileNumberTexts(int64_t original, const std::vector<int64_t>& related);

// The value the reader takes from `text` as an index value: trimmed of
// white space, then read as a signed 32-bit decimal number (0 when there
// are no digits, clamped when out of range). False when the text holds a
// zero unit, which ends the whole index text there.
bool IndexValueOf(const std::wstring& text, long& value);
