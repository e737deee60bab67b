// Random inputs for the INI profile: random bytes, random units after a
// UTF-16 mark, and random edits of a valid UTF-16 and a valid ANSI text, each
// loaded with LoadBuffer from memory that ends at an inaccessible page (a
// read past the given length faults). Every load must parse to what an
// independent reading of the same rules gives: the same lines of the same
// kinds, every entry found by GetString (also with the section and key in
// other letter case and with blanks around them), GetInt agreeing with the
// value, and lookups of absent entries failing with the default.
//
// 10000 inputs from a fixed seed by default; VE_FUZZ_INPUTS=<n> and
// VE_FUZZ_SEED=<s> ask for more or other ones.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include <random>
#include <string>
#include <vector>

#include "base/VEIniFile.h"
#include "tests/robustness/FuzzSettings.h"
#include "tests/robustness/GuardedBytes.h"
#include "tests/robustness/IniModel.h"
#include "tests/robustness/RobustnessSummary.h"
#include "tests/robustness/Utf8Text.h"

namespace {

typedef std::mt19937 Rng;

const int kDefaultInputs = 10000;
const uint32_t kDefaultSeed = 20240612;
const size_t kMaxProblems = 20;

size_t Uniform(Rng& rng, size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(rng);
}

const wchar_t kSample[] =
    L"[FileCount]\r\nCount=3\r\n[FileInfo1]\r\nindex=1\r\nfilepos=1024\r\nfilesourcelen=40000\r\n"
    L"relativepath=bin\\\r\nfilename=\u6587\u4EF6.bin\r\n[oem]\r\nprodname_0=\u4F1A\u8BAE\r\n; note=1\r\n"
    L"  Key With Space = value = with signs  \r\n# hash=2\r\nx\r\n[OEM]\r\nprodname_0=repeated\r\n[]\r\n"
    L"y=1\r\n[Tail\r\nz = -12abc\r\n";

// Units that make INI structure, white space of several kinds, letters whose
// case mapping is unusual, and units from outside the ANSI code page.
const wchar_t kUnits[] = {L'[', L']', L'=', L';', L'\r', L'\n', L' ', L'\t', L'\v', L'\f', L'a', L'A',
                          L'k', L'K', L'0', L'9', L'-', L'+', L'#', 0x00A0, 0x3000, 0x2028, 0x0085,
                          0x0130, 0x0131, 0x00DF, 0x03A3, 0x03C2, 0x212A, 0x4E2D, 0xD83D, 0xDE00, 0xFFFF};
const unsigned char kBytes[] = {'[', ']', '=', ';', '\r', '\n', ' ', '\t', 'a', 'A', 'k', '0',
                                '9', '-', 0,   0xFF, 0xFE, 0x81, 0x40, 0xA1, 0xE4, 0xD6, 0xD0};

std::string Utf16Bytes(const std::wstring& text) {
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::string AnsiBytes(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 1 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::string RandomBytes(Rng& rng) {
    std::string bytes(Uniform(rng, 0, 600), '\0');
    const bool structured = Uniform(rng, 0, 1) == 0;
    for (char& byte : bytes)
        byte = static_cast<char>(structured ? kBytes[Uniform(rng, 0, sizeof(kBytes) - 1)] : Uniform(rng, 0, 255));
    return bytes;
}

std::string RandomUtf16(Rng& rng) {
    std::wstring text(Uniform(rng, 0, 300), L'\0');
    for (wchar_t& unit : text)
        unit = Uniform(rng, 0, 3) ? kUnits[Uniform(rng, 0, sizeof(kUnits) / sizeof(kUnits[0]) - 1)]
                                  : static_cast<wchar_t>(Uniform(rng, 1, 0xFFFF));
    std::string bytes = Utf16Bytes(text);
    if (Uniform(rng, 0, 3) == 0) bytes.push_back('\x41');  // an odd last byte
    return bytes;
}

// A few edits of valid text: flipped bytes, structure bytes put in, ranges
// taken out or doubled, a cut at any byte.
std::string Edited(std::string bytes, Rng& rng) {
    for (size_t n = Uniform(rng, 1, 6); n > 0 && !bytes.empty(); --n) {
        const size_t at = Uniform(rng, 0, bytes.size() - 1);
        const size_t span = Uniform(rng, 1, std::min<size_t>(40, bytes.size() - at));
        switch (Uniform(rng, 0, 4)) {
        case 0: bytes[at] = static_cast<char>(bytes[at] ^ Uniform(rng, 1, 255)); break;
        case 1: bytes.insert(at, 1, static_cast<char>(kBytes[Uniform(rng, 0, sizeof(kBytes) - 1)])); break;
        case 2: bytes.erase(at, span); break;
        case 3: bytes.insert(at, bytes.substr(at, span)); break;
        default: bytes.resize(at); break;
        }
    }
    return bytes;
}

std::string MakeInput(Rng& rng, int number) {
    switch (number % 4) {
    case 0: return RandomBytes(rng);
    case 1: return RandomUtf16(rng);
    case 2: return Edited(Utf16Bytes(kSample), rng);
    default: return Edited(AnsiBytes(kSample), rng);
    }
}

class Checker {
public:
    Checker(int number, std::vector<std::string>& problems, int& problemCount)
        : m_number(number), m_problems(problems), m_count(problemCount) {}

    void Fail(const std::string& what) {
        ++m_count;
        if (m_problems.size() < kMaxProblems) m_problems.push_back("input " + std::to_string(m_number) + ": " + what);
    }

    void CheckLines(const VEIniFile& ini, const IniModel& model) {
        size_t index = 0;
        const VEIniLine* previous = nullptr;
        for (const VEIniLine* line = ini.GetFirstLine(); line; line = line->pNext, ++index) {
            if (line->pPrev != previous) Fail("line " + std::to_string(index) + " links back wrongly");
            previous = line;
            if (index >= model.lines.size()) continue;
            const IniModelLine& expected = model.lines[index];
            if (line->nKind != expected.kind || expected.text != line->strText.c_str() ||
                expected.section != line->strSection.c_str())
                Fail("line " + std::to_string(index) + " is kind " + std::to_string(line->nKind) + " '" +
                     Utf8(line->strText.c_str()) + "', expected kind " + std::to_string(expected.kind) + " '" +
                     Utf8(expected.text) + "'");
        }
        if (index != model.lines.size())
            Fail(std::to_string(index) + " lines, expected " + std::to_string(model.lines.size()));
    }

    void CheckEntries(VEIniFile& ini, const IniModel& model) {
        for (const auto& section : model.sections) {
            for (const auto& entry : section.second) {
                ExpectFound(ini, section.first, entry.first, entry.second);
                // Other letter case and blanks around both names find it too,
                // where upper case maps back to the same lower case.
                const std::wstring upperSection = IniUpper(section.first);
                const std::wstring upperKey = IniUpper(entry.first);
                if (IniLower(upperSection) == section.first && IniLower(upperKey) == entry.first)
                    ExpectFound(ini, L" \t" + upperSection + L" ", L" " + upperKey + L"\t", entry.second);
                const int value = ini.GetInt(section.first.c_str(), entry.first.c_str());
                const int expected = static_cast<int>(wcstol(entry.second.c_str(), nullptr, 10));
                if (value != expected) Fail("GetInt gives " + std::to_string(value) + " for " + Utf8(entry.second));
            }
            ExpectAbsent(ini, section.first, L"\u2603absent key");
        }
        ExpectAbsent(ini, L"\u2603absent section", L"count");
        const auto counts = model.sections.find(L"filecount");
        int count = 0;
        if (counts != model.sections.end() && counts->second.count(L"count"))
            count = static_cast<int>(wcstol(counts->second.at(L"count").c_str(), nullptr, 10));
        if (ini.GetFileCount() != count) Fail("GetFileCount gives " + std::to_string(ini.GetFileCount()));
    }

private:
    void ExpectFound(VEIniFile& ini, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
        VEStringW out;
        if (!ini.GetString(section.c_str(), key.c_str(), out, L"\u2603default"))
            Fail("[" + Utf8(section) + "] " + Utf8(key) + " not found");
        else if (value != out.c_str())
            Fail("[" + Utf8(section) + "] " + Utf8(key) + " is '" + Utf8(out.c_str()) + "', expected '" +
                 Utf8(value) + "'");
    }

    void ExpectAbsent(VEIniFile& ini, const std::wstring& section, const std::wstring& key) {
        VEStringW out;
        if (ini.GetString(section.c_str(), key.c_str(), out, L"dflt") || !(out == L"dflt"))
            Fail("absent [" + Utf8(section) + "] " + Utf8(key) + " found");
        if (ini.GetInt(section.c_str(), key.c_str()) != 0) Fail("GetInt of an absent entry is not 0");
    }

    int m_number;
    std::vector<std::string>& m_problems;
    int& m_count;
};

TEST(IniFileFuzz, RandomInputsParseAsTheirRulesSayAndNeverReadPastTheirEnd) {
    const int count = FuzzCount("VE_FUZZ_INPUTS", kDefaultInputs);
    const uint32_t seed = FuzzSeed(kDefaultSeed);
    std::vector<std::string> problems;
    int problemCount = 0;
    size_t lines = 0;
    size_t entries = 0;
    const DWORD start = GetTickCount();
    for (int number = 0; number < count; ++number) {
        std::seed_seq sequence{seed, static_cast<uint32_t>(number)};
        Rng rng(sequence);
        const std::string input = MakeInput(rng, number);
        const GuardedBytes bytes(input.data(), input.size());
        const int length = static_cast<int>(input.size());
        const IniModel model = ReadIniModel(IniTextOf(bytes.Data(), length));

        VEIniFile ini;
        EXPECT_EQ(ini.LoadBuffer(bytes.Data(), length), 0);
        Checker checker(number, problems, problemCount);
        checker.CheckLines(ini, model);
        checker.CheckEntries(ini, model);
        lines += model.lines.size();
        for (const auto& section : model.sections) entries += section.second.size();
    }
    char summary[200];
    snprintf(summary, sizeof(summary), "ini fuzz: %d inputs (seed %u), %u lines, %u entries, %d mismatches, %.1f s",
             count, seed, static_cast<unsigned>(lines), static_cast<unsigned>(entries), problemCount,
             (GetTickCount() - start) / 1000.0);
    ReportSummaryLine(summary);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_EQ(problemCount, 0);
}

}  // namespace
