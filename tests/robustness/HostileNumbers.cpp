#include "tests/robustness/HostileNumbers.h"

#include <wchar.h>
#include <wctype.h>

namespace {

std::wstring Text(int64_t value) {
    return std::to_wstring(static_cast<long long>(value));
}

}  // namespace

std::vector<std::wstring> HostileNumberTexts(int64_t original, const std::vector<int64_t>& related) {
    const std::wstring v = Text(original);
    std::vector<std::wstring> texts = {
        L"0", L"1", L"-1", L"2147483647", L"-2147483648", L"2147483648", L"-2147483649", L"4294967295",
        L"4294967296", L"18446744073709551617", L"99999999999999999999999999", L"-0", L"+0", L"", L" ", L"abc",
        L"0x10", L"1e3", L"--1", L"+-1", L"\u0661\u0662", L"\uFF11\uFF12", L"\u00A0" + v, v + L"\u00A0",
        L"+" + v, L"-" + v, L" \t" + v + L"\t ", L"000" + v, v + L"abc", v + L" 7", v + L".5", v + L",5",
        Text(original + 1), Text(original - 1), Text(original + 2), Text(original - 4), Text(original + 32768),
        Text(original - 32768), Text(original * 2), Text(original + 4294967296LL), Text(original - 4294967296LL),
        v + std::wstring(1, L'\0') + L"9",
    };
    for (int64_t value : related) texts.push_back(Text(value));
    return texts;
}

bool IndexValueOf(const std::wstring& text, long& value) {
    if (text.find(L'\0') != std::wstring::npos) return false;
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && iswspace(text[begin])) ++begin;
    while (end > begin && iswspace(text[end - 1])) --end;
    const std::wstring trimmed = text.substr(begin, end - begin);
    value = wcstol(trimmed.c_str(), nullptr, 10);
    return true;
}
