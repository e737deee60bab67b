#pragma once
// The package index read back with the installer's own INI rules: UTF-16LE
// after the mark FF FE (else the ANSI code page), text ending at the first
// zero unit, lines split only at CR LF, white space trimmed, section and key
// names compared without regard to case, lines starting with ";" ignored, a
// repeated section ignored as a whole, the last of repeated keys winning, and
// numbers read like wcstol (base 10, saturating at the 32-bit limits; missing
// or not a number = 0).
#include <cstdint>
#include <map>
#include <string>

#include "tools/CodePage.h"
#include "tools/IndexEntry.h"

namespace vepack {

class IndexProfile {
public:
    static IndexProfile Load(const std::string& bytes, const CodePage& ansiCodePage);

    // False (and `out` empty) when the entry does not exist.
    bool GetString(const std::u16string& section, const std::u16string& key, std::u16string& out) const;
    std::int32_t GetInt(const std::u16string& section, const std::u16string& key) const;

    std::int32_t FileCount() const;
    // The code page the writer recorded (key CodePage of [FileCount]); 0 when
    // the index records none.
    std::int32_t RecordedCodePage() const;
    // The entry's relativepath and filename as the installer sees them.
    void EntryNames(std::int32_t number, std::u16string& relativePath, std::u16string& fileName) const;
    // Section FileInfo<number>; missing numbers read 0, missing strings empty.
    IndexEntry Entry(std::int32_t number) const;

private:
    void Parse(const std::u16string& text);
    void ParseLine(const std::u16string& line, std::u16string& current);

    std::map<std::u16string, std::map<std::u16string, std::u16string>> m_sections;
};

// wcstol(text, nullptr, 10) of a 32-bit runtime.
std::int32_t ParseInstallerInt(const std::u16string& text);

}  // namespace vepack
