#include "tests/robustness/IniModel.h"

#include <windows.h>
#include <wctype.h>

std::wstring IniTextOf(const unsigned char* bytes, int length) {
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::wstring text;
        for (int i = 2; i + 1 < length; i += 2) {
            const wchar_t unit = static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8);
            if (unit == 0) break;
            text += unit;
        }
        return text;
    }
    int end = 0;
    while (end < length && bytes[end] != 0) ++end;
    if (end == 0) return std::wstring();
    const char* ansi = reinterpret_cast<const char*>(bytes);
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi, end, nullptr, 0);
    std::wstring text(units > 0 ? units : 0, L'\0');
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, ansi, end, &text[0], units);
    return text;
}

std::wstring IniTrim(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && iswspace(text[begin])) ++begin;
    while (end > begin && iswspace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::wstring IniLower(const std::wstring& text) {
    std::wstring lower = text;
    if (!lower.empty()) CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
    return lower;
}

std::wstring IniUpper(const std::wstring& text) {
    std::wstring upper = text;
    if (!upper.empty()) CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
    return upper;
}

namespace {

std::vector<std::wstring> SplitAtCrLf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

IniModel ReadIniModel(const std::wstring& text) {
    IniModel model;
    std::wstring current;
    for (const std::wstring& raw : SplitAtCrLf(text)) {
        const std::wstring trimmed = IniTrim(raw);
        IniModelLine line = {0, trimmed, L""};
        if (!trimmed.empty() && trimmed[0] == L'[') {
            std::wstring name = trimmed.substr(1);
            if (trimmed.find(L']') != std::wstring::npos) name.pop_back();
            name = IniTrim(name);
            if (model.sections.count(IniLower(name))) {
                current.clear();
            } else {
                model.sections[IniLower(name)];
                current = name;
                line.kind = 1;
                line.text = name;
            }
        } else if (!current.empty() && !trimmed.empty() && trimmed[0] != L';' &&
                   trimmed.find(L'=') != std::wstring::npos) {
            const size_t equals = trimmed.find(L'=');
            const std::wstring key = IniTrim(trimmed.substr(0, equals));
            model.sections[IniLower(current)][IniLower(key)] = IniTrim(trimmed.substr(equals + 1));
            line.kind = 2;
            line.text = key;
        }
        line.section = current;
        model.lines.push_back(line);
    }
    return model;
}
