#include "tools/ProductDescription.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "tools/NearestName.h"
#include "tools/ReadWholeFile.h"
#include "tools/VepackError.h"

namespace vepack {

namespace {

const char kSectionName[] = "product";
const char kCodePageKey[] = "codepage";
const char kUtf8Mark[] = "\xEF\xBB\xBF";
// A description is a few hundred bytes: ten fields that fit 768 bytes.
constexpr std::size_t kMaxDescriptionSize = 64 * 1024;

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

int ParseCodePage(const std::string& value, const std::string& where) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno != 0 || number <= 0 || number > 65535) {
        throw VepackError(where + ": codepage '" + value + "' is not a code page number");
    }
    return int(number);
}

class DescriptionParser {
public:
    explicit DescriptionParser(const std::string& sourceName) : m_strSource(sourceName) {
        m_description.SetSourceName(sourceName);
    }

    ProductDescription Parse(const std::string& text) {
        std::istringstream lines(text.compare(0, 3, kUtf8Mark) == 0 ? text.substr(3) : text);
        std::string line;
        while (std::getline(lines, line)) {
            ++m_nLine;
            ParseLine(Trim(line));
        }
        return m_description;
    }

private:
    std::string Where() const { return m_strSource + ":" + std::to_string(m_nLine); }

    void ParseLine(const std::string& line) {
        if (line.empty() || line[0] == ';' || line[0] == '#') return;
        if (line[0] == '[') {
            ParseHeader(line);
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) throw VepackError(Where() + ": expected key=value, got '" + line + "'");
        if (!m_bInSection) throw VepackError(Where() + ": key outside the [product] section");
        Assign(AsciiLower(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
    }

    void ParseHeader(const std::string& line) {
        if (line.back() != ']') throw VepackError(Where() + ": malformed section header '" + line + "'");
        const std::string name = Trim(line.substr(1, line.size() - 2));
        if (AsciiLower(name) != kSectionName) {
            throw VepackError(Where() + ": unknown section [" + name + "]" +
                              (NearestName(name, {kSectionName}).empty() ? " (expected [product])"
                                                                         : DidYouMean(name, {kSectionName})));
        }
        if (m_bSeenSection) throw VepackError(Where() + ": repeated section [" + name + "]");
        m_bSeenSection = m_bInSection = true;
    }

    void Assign(const std::string& key, const std::string& value) {
        if (!m_keysSeen.insert(key).second) throw VepackError(Where() + ": repeated key '" + key + "'");
        if (key == kCodePageKey) {
            m_description.SetCodePageNumber(ParseCodePage(value, Where()));
            return;
        }
        const auto& names = ProductDescription::FieldNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (key == names[i]) {
                m_description.SetField(i, value);
                return;
            }
        }
        std::vector<std::string> known(names.begin(), names.end());
        known.push_back(kCodePageKey);
        throw VepackError(Where() + ": unknown key '" + key + "' in [product]" + DidYouMean(key, known));
    }

    std::string m_strSource;
    int m_nLine = 0;
    bool m_bInSection = false;
    bool m_bSeenSection = false;
    std::set<std::string> m_keysSeen;
    ProductDescription m_description;
};

}  // namespace

const std::array<const char*, kConfigFieldCount>& ProductDescription::FieldNames() {
    static const std::array<const char*, kConfigFieldCount> names = {
        "publisher",        "name",           "code",           "player",         "offer_launch",
        "shortcut1_name",   "shortcut1_target", "client_shortcuts", "shortcut2_name", "shortcut2_target"};
    return names;
}

ProductDescription ProductDescription::FromFile(const std::string& path) {
    return FromText(ReadWholeFile(path, "product description", kMaxDescriptionSize), path);
}

ProductDescription ProductDescription::FromText(const std::string& text, const std::string& sourceName) {
    return DescriptionParser(sourceName).Parse(text);
}

}  // namespace vepack
