#pragma once
// A second, independent reading of the byte buffer's forms for checking the
// reader against on random bytes: raw transfers, variable-length unsigned
// integers and texts, with the position each leaves behind, also when the
// buffer raises its read error.
#include <stdint.h>

#include <string>

class ProtoReaderModel {
public:
    ProtoReaderModel(const unsigned char* bytes, int size) : m_pBytes(bytes), m_nSize(size), m_nPos(0) {}

    // Each returns false where the buffer raises its read error.
    bool Transfer(int displacement, int length, unsigned char* out);
    bool ReadVarUInt(uint32_t& value);
    bool ReadString(std::wstring& units);

    int Position() const { return m_nPos; }

private:
    const unsigned char* m_pBytes;
    int m_nSize;
    int m_nPos;
};

// The units of `count` text bytes, read up to the first zero byte; a
// sequence cut short by the end ends the text.
std::wstring DecodeProtoText(const unsigned char* bytes, size_t count);
