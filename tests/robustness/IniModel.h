#pragma once
// A second, independent reading of an INI text by the profile's rules, for
// checking VEIniFile against on random inputs: how the bytes become text,
// how the text splits into lines, what kind each line is, and which entries
// end up in which section (the last of a repeated key wins).
#include <map>
#include <string>
#include <vector>

struct IniModelLine {
    int kind;  // 0 other, 1 section header, 2 entry
    std::wstring text;
    std::wstring section;
};

struct IniModel {
    std::vector<IniModelLine> lines;
    // lowercased section name -> lowercased key -> value
    std::map<std::wstring, std::map<std::wstring, std::wstring>> sections;
};

// The text that LoadBuffer takes from `length` bytes: UTF-16LE after an
// FF FE mark up to the first zero unit, otherwise the bytes up to the first
// zero byte in the ANSI code page.
std::wstring IniTextOf(const unsigned char* bytes, int length);

IniModel ReadIniModel(const std::wstring& text);

// Without white space (iswspace) at either end.
std::wstring IniTrim(const std::wstring& text);
// Lowercased unit by unit as the profile's keys are.
std::wstring IniLower(const std::wstring& text);
std::wstring IniUpper(const std::wstring& text);
