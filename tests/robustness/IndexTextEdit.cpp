#include "tests/robustness/IndexTextEdit.h"

namespace {

const size_t kMarkSize = 2;

std::wstring Decode(const std::string& indexText) {
    std::wstring text;
    for (size_t i = kMarkSize; i + 1 < indexText.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(indexText[i]) |
                                     static_cast<unsigned char>(indexText[i + 1]) << 8);
    return text;
}

std::string Encode(const std::wstring& text) {
    std::string bytes("\xFF\xFE", kMarkSize);
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    }
    return bytes;
}

// Where the lines of `section` begin and end (the next header or the end).
bool FindSection(const std::wstring& text, const std::wstring& section, size_t& begin, size_t& end) {
    const std::wstring header = L"[" + section + L"]\r\n";
    const size_t at = text.find(header);
    if (at == std::wstring::npos) return false;
    begin = at + header.size();
    end = text.find(L"\r\n[", begin);
    end = end == std::wstring::npos ? text.size() : end + 2;
    return true;
}

}  // namespace

std::string EditIndexValue(const std::string& indexText, const std::wstring& section, const std::wstring& key,
                           const std::wstring& value, bool addLine) {
    std::wstring text = Decode(indexText);
    size_t begin = 0;
    size_t end = 0;
    if (!FindSection(text, section, begin, end)) return indexText;
    if (addLine) {
        // The last line of the writer's text has no CR LF after it.
        const bool lastSection = end == text.size() && (text.size() < 2 || text.compare(end - 2, 2, L"\r\n") != 0);
        text.insert(end, lastSection ? L"\r\n" + key + L"=" + value : key + L"=" + value + L"\r\n");
        return Encode(text);
    }
    const std::wstring prefix = key + L"=";
    size_t line = begin;
    while (line < end) {
        size_t lineEnd = text.find(L"\r\n", line);
        if (lineEnd == std::wstring::npos || lineEnd > end) lineEnd = end;
        if (text.compare(line, prefix.size(), prefix) == 0) {
            text.replace(line + prefix.size(), lineEnd - line - prefix.size(), value);
            return Encode(text);
        }
        line = lineEnd + 2;
    }
    return indexText;
}

std::string EditIndexHeader(const std::string& indexText, const std::wstring& section, const std::wstring& header) {
    std::wstring text = Decode(indexText);
    const std::wstring old = L"[" + section + L"]\r\n";
    const size_t at = text.find(old);
    if (at == std::wstring::npos) return indexText;
    text.replace(at, old.size() - 2, header);
    return Encode(text);
}

std::string AppendIndexLines(const std::string& indexText, const std::wstring& lines) {
    std::wstring text = Decode(indexText);
    if (text.size() < 2 || text.compare(text.size() - 2, 2, L"\r\n") != 0) text += L"\r\n";
    return Encode(text + lines);
}
