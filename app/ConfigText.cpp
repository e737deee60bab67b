#include "app/ConfigText.h"

#include <windows.h>
#include <string.h>

namespace {

void CopyField(const VEStringW& field, wchar_t (&buffer)[kConfigFieldChars]) {
    int length = field.GetLength();
    if (length > kConfigFieldChars - 1) length = kConfigFieldChars - 1;
    memcpy(buffer, field.c_str(), length * sizeof(wchar_t));
    buffer[length] = 0;
}

VEStringW ConvertConfigBytes(const unsigned char (&bytes)[kConfigTextSize]) {
    int length = 0;
    while (length < int(kConfigTextSize) && bytes[length]) ++length;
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
    VEStringW fields[kConfigFieldCount];
    unsigned field = 0;
    int start = 0;
    for (int i = 0; i <= text.GetLength() && field < kConfigFieldCount; ++i) {
        if (i == text.GetLength() || text.GetAt(i) == wchar_t(kConfigFieldSeparator)) {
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
