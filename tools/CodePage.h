#pragma once
// A Windows ANSI code page (936, 950, 1252, ...) on the host, through iconv:
// code page N is iconv's "CPN".
#include <optional>
#include <string>

namespace vepack {

// The code page of a product description that names none: Simplified Chinese.
constexpr int kDefaultCodePage = 936;

class CodePage {
public:
    // Throws VepackError when iconv knows no such code page.
    explicit CodePage(int number);

    int Number() const { return m_nNumber; }

    // The text (UTF-8) in this code page. When a character cannot be
    // represented, returns nothing and stores that character (UTF-8) in
    // `unrepresentable`.
    std::optional<std::string> Encode(const std::string& utf8, std::string* unrepresentable = nullptr) const;

    // The bytes as UTF-8; bytes that do not decode become U+FFFD.
    std::string Decode(const std::string& bytes) const;

private:
    int m_nNumber;
    std::string m_strIconvName;
};

}  // namespace vepack
