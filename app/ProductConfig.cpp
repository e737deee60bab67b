#include "app/ProductConfig.h"

#include <string.h>

ProductConfiguration ProductConfig;
bool g_bExistingInstall = false;
wchar_t g_szExistingProductName[kConfigFieldChars] = {};

ProductConfiguration::ProductConfiguration()
    : m_bOfferLaunch(true), m_nLanguage(kLanguageSimplifiedChinese) {
    m_szPublisher[0] = m_szProductName[0] = m_szProductCode[0] = m_szPlayerName[0] = 0;
}

namespace {

void CopyField(const VEStringW& field, wchar_t (&buffer)[kConfigFieldChars]) {
    int length = field.GetLength();
    if (length > kConfigFieldChars - 1) length = kConfigFieldChars - 1;
    memcpy(buffer, field.c_str(), length * sizeof(wchar_t));
    buffer[length] = 0;
}

VEStringW ConvertConfigBytes(const unsigned char (&bytes)[kConfigTextSize]) {
    int length = 0;
    while (length < kConfigTextSize && bytes[length]) ++length;
    if (length == 0) return VEStringW();
    const char* text = reinterpret_cast<const char*>(bytes);
    const int units = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (units <= 0) return VEStringW();
    wchar_t stack[kConfigTextSize + 1];
    MultiByteToWideChar(CP_ACP, 0, text, length, stack, units);
    return VEStringW::FromUnits(stack, units);
}

}  // namespace

void ParseConfigText(const unsigned char (&bytes)[kConfigTextSize], ProductConfiguration& config) {
    const VEStringW text = ConvertConfigBytes(bytes);
    VEStringW fields[10];
    int field = 0;
    int start = 0;
    for (int i = 0; i <= text.GetLength() && field < 10; ++i) {
        if (i == text.GetLength() || text.GetAt(i) == L';') {
            fields[field++] = text.Mid(start, i - start);
            start = i + 1;
        }
    }
    CopyField(fields[0], config.m_szPublisher);
    CopyField(fields[1], config.m_szProductName);
    CopyField(fields[2], config.m_szProductCode);
    CopyField(fields[3], config.m_szPlayerName);
    config.m_bOfferLaunch = !(fields[4] == L"0");
    config.m_strShortcut1Name = fields[5];
    config.m_strShortcut1Target = fields[6];
    config.m_strClientShortcuts = fields[7];
    config.m_strShortcut2Name = fields[8];
    config.m_strShortcut2Target = fields[9];
}

LanguageChoice ChooseLanguage(LANGID systemLanguage) {
    switch (systemLanguage) {
    case 2052: return {kLanguageSimplifiedChinese, 2052};
    case 1028:
    case 3076: return {kLanguageTraditionalChinese, systemLanguage};
    case 1033: return {kLanguageEnglish, 1033};
    default: return {kLanguageSimplifiedChinese, 2052};
    }
}
