#pragma once
// A copy of some bytes whose last byte lies just before a page that cannot
// be touched: code that reads or writes one byte past the end faults at once
// instead of reading a neighbour's memory unnoticed.
#include <stddef.h>

class GuardedBytes {
public:
    GuardedBytes(const void* data, size_t length);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    unsigned char* Data() const { return m_pData; }
    size_t Size() const { return m_nLength; }

private:
    void* m_pBase;
    unsigned char* m_pData;
    size_t m_nLength;
};
