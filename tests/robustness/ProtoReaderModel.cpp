#include "tests/robustness/ProtoReaderModel.h"

#include <string.h>

#include <vector>

bool ProtoReaderModel::Transfer(int displacement, int length, unsigned char* out) {
    const long long at = static_cast<long long>(m_nPos) + displacement;
    if (at < 0 || length < 0 || at + length > m_nSize) return false;
    if (out) memcpy(out, m_pBytes + at, static_cast<size_t>(length));
    m_nPos = static_cast<int>(at + length);
    return true;
}

// First byte: 0xxxxxxx one byte; 10xxxxxx two; 110xxxxx three; 1110xxxx
// four; F0 five (the value in the four that follow); F1 to FF an error.
bool ProtoReaderModel::ReadVarUInt(uint32_t& value) {
    unsigned char lead = 0;
    if (!Transfer(0, 1, &lead)) return false;
    int following;
    if (lead < 0x80) {
        value = lead;
        return true;
    } else if (lead < 0xC0) {
        following = 1;
        value = lead & 0x3Fu;
    } else if (lead < 0xE0) {
        following = 2;
        value = lead & 0x1Fu;
    } else if (lead < 0xF0) {
        following = 3;
        value = lead & 0x0Fu;
    } else if (lead == 0xF0) {
        following = 4;
        value = 0;
    } else {
        return false;
    }
    unsigned char rest[4] = {};
    if (!Transfer(0, following, rest)) return false;
    for (int i = 0; i < following; ++i) value = value << 8 | rest[i];
    return true;
}

bool ProtoReaderModel::ReadString(std::wstring& units) {
    uint32_t count = 0;
    if (!ReadVarUInt(count)) return false;
    if (count > static_cast<uint32_t>(m_nSize - m_nPos)) return false;
    units = DecodeProtoText(m_pBytes + m_nPos, count);
    m_nPos += static_cast<int>(count);
    return true;
}

std::wstring DecodeProtoText(const unsigned char* bytes, size_t count) {
    std::vector<unsigned char> text(bytes, bytes + count);
    text.push_back(0);
    std::wstring units;
    size_t i = 0;
    while (text[i] != 0) {
        const unsigned lead = text[i];
        if (!(lead & 0x80)) {
            units += static_cast<wchar_t>(lead);
            i += 1;
        } else if (!(lead & 0x20)) {
            if (text[i + 1] == 0) break;
            units += static_cast<wchar_t>(((lead & 0x1F) << 6) + (text[i + 1] & 0x3F));
            i += 2;
        } else if (!(lead & 0x10)) {
            if (text[i + 1] == 0 || text[i + 2] == 0) break;
            units += static_cast<wchar_t>(((lead & 0x0F) << 12) + ((text[i + 1] & 0x3F) << 6) + (text[i + 2] & 0x3F));
            i += 3;
        } else {
            i += 1;
        }
    }
    return units;
}
