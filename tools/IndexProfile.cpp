#include "tools/IndexProfile.h"

#include <algorithm>

#include "format/PackageLayout.h"
#include "tools/IndexText.h"
#include "tools/Utf16.h"

namespace vepack {

namespace {

std::u16string Trim(const std::u16string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsIndexWhiteSpace(text[first])) ++first;
    while (last > first && IsIndexWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::u16string Lower(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit >= u'A' && unit <= u'Z') unit = char16_t(unit - u'A' + u'a');
    }
    return text;
}

std::u16string TextFromUtf16(const std::string& bytes) {
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = char16_t(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

std::u16string TextFromAnsi(const std::string& bytes, const CodePage& codePage) {
    const std::string utf8 = codePage.Decode(bytes.substr(0, bytes.find('\0')));
    return Utf8ToUtf16(utf8).value_or(std::u16string());
}

std::u16string ToU16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

std::int32_t ParseInstallerInt(const std::u16string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsIndexWhiteSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) negative = text[pos++] == u'-';
    std::int64_t value = 0;
    const std::int64_t limit = negative ? std::int64_t(INT32_MAX) + 1 : INT32_MAX;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        value = std::min(limit, value * 10 + (text[pos] - u'0'));
    }
    return std::int32_t(negative ? -value : value);
}

IndexProfile IndexProfile::Load(const std::string& bytes, const CodePage& ansiCodePage) {
    IndexProfile profile;
    const bool marked = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    profile.Parse(marked ? TextFromUtf16(bytes) : TextFromAnsi(bytes, ansiCodePage));
    return profile;
}

void IndexProfile::Parse(const std::u16string& text) {
    std::u16string current;  // lowercased; empty: entries are not stored
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u"\r\n", start);
        ParseLine(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start), current);
        if (end == std::u16string::npos) break;
        start = end + 2;
    }
}

void IndexProfile::ParseLine(const std::u16string& line, std::u16string& current) {
    const std::u16string trimmed = Trim(line);
    if (trimmed.empty()) return;
    if (trimmed[0] == u'[') {
        std::u16string name = trimmed.substr(1);
        if (trimmed.find(u']') != std::u16string::npos) name.pop_back();
        const std::u16string key = Lower(Trim(name));
        if (m_sections.count(key)) {
            current.clear();  // a repeated section and its lines are ignored
            return;
        }
        m_sections[key];
        current = key;
        return;
    }
    const std::size_t equals = trimmed.find(u'=');
    if (current.empty() || trimmed[0] == u';' || equals == std::u16string::npos) return;
    m_sections[current][Lower(Trim(trimmed.substr(0, equals)))] = Trim(trimmed.substr(equals + 1));
}

bool IndexProfile::GetString(const std::u16string& section, const std::u16string& key, std::u16string& out) const {
    out.clear();
    const auto found = m_sections.find(Lower(Trim(section)));
    if (found == m_sections.end()) return false;
    const auto value = found->second.find(Lower(Trim(key)));
    if (value == found->second.end()) return false;
    out = value->second;
    return true;
}

std::int32_t IndexProfile::GetInt(const std::u16string& section, const std::u16string& key) const {
    std::u16string value;
    return GetString(section, key, value) ? ParseInstallerInt(value) : 0;
}

std::int32_t IndexProfile::FileCount() const { return GetInt(u"FileCount", u"Count"); }

std::int32_t IndexProfile::RecordedCodePage() const { return GetInt(u"FileCount", ToU16(kCodePageKey)); }

void IndexProfile::EntryNames(std::int32_t number, std::u16string& relativePath, std::u16string& fileName) const {
    const std::u16string section = ToU16("FileInfo" + std::to_string(number));
    GetString(section, u"relativepath", relativePath);
    GetString(section, u"filename", fileName);
}

IndexEntry IndexProfile::Entry(std::int32_t number) const {
    const std::u16string section = ToU16("FileInfo" + std::to_string(number));
    IndexEntry entry;
    entry.index = GetInt(section, u"index");
    entry.filepos = GetInt(section, u"filepos");
    entry.filesourcelen = GetInt(section, u"filesourcelen");
    entry.fileziplen = GetInt(section, u"fileziplen");
    std::u16string text;
    GetString(section, u"relativepath", text);
    entry.relativepath = Utf16ToUtf8(text);
    GetString(section, u"filename", text);
    entry.filename = Utf16ToUtf8(text);
    return entry;
}

}  // namespace vepack
