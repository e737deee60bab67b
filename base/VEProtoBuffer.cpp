#include "base/VEProtoBuffer.h"

#include <limits.h>
#include <string.h>

#include <vector>

#include "base/VEProtoUtf8.h"

VEProtoBuffer::VEProtoBuffer() : m_pData(nullptr), m_nPos(0), m_nSize(0), m_bRead(false) {}

VEProtoBuffer::~VEProtoBuffer() {}

void VEProtoBuffer::Attach(unsigned char* data, int size, bool read) {
    m_pData = data;
    m_nSize = size;
    m_bRead = read;
    m_nPos = 0;
}

unsigned char* VEProtoBuffer::GetData() {
    return m_pData;
}

void VEProtoBuffer::RaiseError() const {
    throw VEProtoBufferError{m_bRead ? kVEProtoBufferReadError : kVEProtoBufferWriteError};
}

int VEProtoBuffer::CheckRange(int offset, int length) {
    // In 64 bits, so that a huge length cannot wrap around into the range.
    const long long end = static_cast<long long>(offset) + length;
    if (offset < 0 || length < 0 || end > m_nSize) RaiseError();
    return static_cast<int>(end);
}

void VEProtoBuffer::Transfer(int displacement, int length, void* value) {
    const long long at = static_cast<long long>(m_nPos) + displacement;
    // An offset outside the int range is passed on as -1, which never fits.
    const int offset = (at < 0 || at > INT_MAX) ? -1 : static_cast<int>(at);
    m_nPos = CheckRange(offset, length);
    if (!value || !m_pData) return;
    if (m_bRead)
        memcpy(value, m_pData + offset, length);
    else
        memcpy(m_pData + offset, value, length);
}

int VEProtoBuffer::WriteVarUInt(uint32_t value) {
    unsigned char bytes[5];
    int count;
    if (value <= 0x7F) {
        bytes[0] = static_cast<unsigned char>(value);
        count = 1;
    } else if (value <= 0x3FFF) {
        bytes[0] = static_cast<unsigned char>(0x80 | (value >> 8));
        bytes[1] = static_cast<unsigned char>(value);
        count = 2;
    } else if (value <= 0x1FFFFF) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (value >> 16));
        bytes[1] = static_cast<unsigned char>(value >> 8);
        bytes[2] = static_cast<unsigned char>(value);
        count = 3;
    } else if (value <= 0x0FFFFFFF) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (value >> 24));
        bytes[1] = static_cast<unsigned char>(value >> 16);
        bytes[2] = static_cast<unsigned char>(value >> 8);
        bytes[3] = static_cast<unsigned char>(value);
        count = 4;
    } else {
        bytes[0] = 0xF0;
        bytes[1] = static_cast<unsigned char>(value >> 24);
        bytes[2] = static_cast<unsigned char>(value >> 16);
        bytes[3] = static_cast<unsigned char>(value >> 8);
        bytes[4] = static_cast<unsigned char>(value);
        count = 5;
    }
    Transfer(0, count, bytes);
    return count;
}

uint32_t VEProtoBuffer::ReadVarUInt() {
    unsigned char lead = 0;
    Transfer(0, 1, &lead);
    int following;
    uint32_t value;
    if (lead <= 0x7F) {
        return lead;
    } else if (lead <= 0xBF) {
        following = 1;
        value = lead & 0x3F;
    } else if (lead <= 0xDF) {
        following = 2;
        value = lead & 0x1F;
    } else if (lead <= 0xEF) {
        following = 3;
        value = lead & 0x0F;
    } else if (lead == 0xF0) {
        following = 4;
        value = 0;
    } else {
        throw VEProtoBufferError{kVEProtoBufferReadError};
    }
    unsigned char bytes[4] = {};
    Transfer(0, following, bytes);
    for (int i = 0; i < following; ++i) value = (value << 8) | bytes[i];
    return value;
}

void VEProtoBuffer::WriteString(const VEStringW& text) {
    const long long measured = MeasureProtoUtf8(text.c_str());
    // A text too long for any buffer cannot be written; its count would not
    // even fit the 32-bit form.
    if (measured > INT_MAX) RaiseError();
    const int count = static_cast<int>(measured);
    std::vector<unsigned char> bytes(static_cast<size_t>(count) + 1, 0);
    EncodeProtoUtf8(text.c_str(), bytes.data());
    WriteVarUInt(static_cast<uint32_t>(count));
    if (count > 0) Transfer(0, count, bytes.data());
}

int VEProtoBuffer::ReadString(VEStringW& text) {
    const uint32_t count = ReadVarUInt();
    // The count comes from the bytes and may be anything: test it against
    // what is left before allocating for it.
    if (count > static_cast<uint32_t>(INT_MAX)) RaiseError();
    CheckRange(m_nPos, static_cast<int>(count));
    std::vector<unsigned char> bytes(static_cast<size_t>(count) + 1, 0);
    if (count > 0) Transfer(0, static_cast<int>(count), bytes.data());
    text = DecodeProtoUtf8(bytes.data());
    return text.GetLength() + 1;
}
