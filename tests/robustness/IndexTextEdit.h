#pragma once
// Edits of a package index text (UTF-16LE with its byte-order mark, CR LF
// lines, as the test writer makes it), for indexes with hostile values.
#include <string>

// `key` of `section` set to `value`: the key's line gets the new value, or,
// with `addLine`, a second line for the key is added at the end of the
// section (the later line is the one that counts). The text is unchanged
// when the section or the key is missing.
std::string EditIndexValue(const std::string& indexText, const std::wstring& section, const std::wstring& key,
                           const std::wstring& value, bool addLine);

// The header line "[section]" replaced by `header` (a whole line of text).
std::string EditIndexHeader(const std::string& indexText, const std::wstring& section, const std::wstring& header);

// `lines` (CR LF separated, without the last CR LF) appended at the end.
std::string AppendIndexLines(const std::string& indexText, const std::wstring& lines);
