#pragma once
// The vendor's product description: an INI text (UTF-8, optional UTF-8 byte
// order mark) with one section [product]:
//
//   [product]
//   publisher=...        configuration field 0
//   name=...             1
//   code=...             2
//   player=...           3
//   offer_launch=...     4
//   shortcut1_name=...   5
//   shortcut1_target=... 6
//   client_shortcuts=... 7
//   shortcut2_name=...   8
//   shortcut2_target=... 9
//   codepage=936         the target systems' ANSI code page (default 936)
//
// Section and key names are matched without regard to ASCII case; white space
// around keys and values is dropped; lines starting with ";" or "#" are
// comments. Missing keys are empty fields. Unknown sections or keys, repeated
// keys and lines that are not "key=value" are errors, so a typo never drops a
// field silently.
#include <array>
#include <string>

#include "format/PackageLayout.h"
#include "tools/CodePage.h"

namespace vepack {

class ProductDescription {
public:
    static const std::array<const char*, kConfigFieldCount>& FieldNames();

    // Throws VepackError naming the file (and line) of the first problem.
    static ProductDescription FromFile(const std::string& path);
    static ProductDescription FromText(const std::string& text, const std::string& sourceName);

    ProductDescription() = default;

    const std::string& Field(std::size_t number) const { return m_fields.at(number); }
    void SetField(std::size_t number, const std::string& utf8) { m_fields.at(number) = utf8; }
    const std::array<std::string, kConfigFieldCount>& Fields() const { return m_fields; }

    int CodePageNumber() const { return m_nCodePage; }
    void SetCodePageNumber(int number) { m_nCodePage = number; }

    // Where the description came from, for messages.
    const std::string& SourceName() const { return m_strSource; }
    void SetSourceName(const std::string& name) { m_strSource = name; }

private:
    std::string m_strSource = "product description";
    std::array<std::string, kConfigFieldCount> m_fields;
    int m_nCodePage = kDefaultCodePage;
};

}  // namespace vepack
