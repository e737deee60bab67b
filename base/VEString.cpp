#include "base/VEString.h"

#include <ctype.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>

#include <new>

namespace {

template <typename T>
struct EmptyBlock {
    VEStringHeader header;
    T terminator;
};

EmptyBlock<wchar_t> g_emptyW = {{kVEStringEmptyRefs, 0, 0}, 0};
EmptyBlock<char> g_emptyA = {{kVEStringEmptyRefs, 0, 0}, 0};

wchar_t* EmptyUnits(wchar_t*) { return &g_emptyW.terminator; }
char* EmptyUnits(char*) { return &g_emptyA.terminator; }

// Drops one reference; the last one frees the block. The shared empty block
// is never counted.
void ReleaseBlock(VEStringHeader* header) {
    if (header == &g_emptyW.header || header == &g_emptyA.header) return;
    if (InterlockedDecrement(&header->nRefs) <= 0) free(header);
}

bool IsSpace(wchar_t c) { return iswspace(c) != 0; }
bool IsSpace(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }
wchar_t* NextChar(wchar_t* p) { return CharNextW(p); }
char* NextChar(char* p) { return CharNextA(p); }
void LowerInPlace(wchar_t* p) { CharLowerW(p); }
void LowerInPlace(char* p) { CharLowerA(p); }

}  // namespace

template <typename T, typename D>
void VEStringBase<T, D>::Init() {
    m_pchData = EmptyUnits(static_cast<T*>(nullptr));
}

template <typename T, typename D>
void VEStringBase<T, D>::AllocBuffer(int capacity) {
    if (capacity == 0) {
        Init();
        return;
    }
    // A block that cannot be allocated, or whose size does not fit a size_t,
    // raises std::bad_alloc: callers that catch every exception (the install
    // worker) then end cleanly instead of taking the process down.
    const size_t largest = (SIZE_MAX - sizeof(VEStringHeader)) / sizeof(T) - 1;
    if (capacity < 0 || static_cast<size_t>(capacity) > largest) throw std::bad_alloc();
    auto* header = static_cast<VEStringHeader*>(malloc(sizeof(VEStringHeader) + (capacity + 1) * sizeof(T)));
    if (!header) throw std::bad_alloc();
    header->nRefs = 1;
    header->nDataLength = capacity;
    header->nAllocLength = capacity;
    m_pchData = reinterpret_cast<T*>(header + 1);
    m_pchData[capacity] = 0;
}

template <typename T, typename D>
void VEStringBase<T, D>::Release() {
    ReleaseBlock(Header());
    Init();
}

template <typename T, typename D>
void VEStringBase<T, D>::CopyBeforeWrite() {
    if (Header()->nRefs > 1) {
        T* old = m_pchData;
        const int length = GetLength();
        Release();
        AllocBuffer(length);
        memcpy(m_pchData, old, length * sizeof(T));
    }
}

template <typename T, typename D>
void VEStringBase<T, D>::AllocBeforeWrite(int count) {
    if (Header()->nRefs > 1 || IsSharedEmpty() || count > Header()->nAllocLength) {
        Release();
        AllocBuffer(count);
    }
}

template <typename T, typename D>
void VEStringBase<T, D>::AssignShared(const VEStringBase& other) {
    if (m_pchData == other.m_pchData) return;
    if (other.GetHeader()->nRefs < 0) {
        Empty();
        return;
    }
    Release();
    m_pchData = other.m_pchData;
    InterlockedIncrement(&Header()->nRefs);
}

template <typename T, typename D>
void VEStringBase<T, D>::AssignUnits(const T* units, int count) {
    if (count == 0) {
        Empty();
        return;
    }
    // The source may lie in our own block (a substring of ourselves).
    if (units >= m_pchData && units <= m_pchData + GetLength()) {
        D copy = D::FromUnits(units, count);
        AssignShared(copy);
        return;
    }
    AllocBeforeWrite(count);
    memcpy(m_pchData, units, count * sizeof(T));
    Header()->nDataLength = count;
    m_pchData[count] = 0;
}

template <typename T, typename D>
void VEStringBase<T, D>::AppendUnits(const T* units, int count) {
    if (count <= 0) return;
    const int length = GetLength();
    VEStringHeader* header = Header();
    if (header->nRefs <= 1 && header->nAllocLength >= length + count) {
        memmove(m_pchData + length, units, count * sizeof(T));
        header->nDataLength = length + count;
        m_pchData[length + count] = 0;
        return;
    }
    T* old = m_pchData;
    VEStringHeader* oldHeader = header;
    AllocBuffer(length + count);
    memcpy(m_pchData, old, length * sizeof(T));
    memcpy(m_pchData + length, units, count * sizeof(T));
    // The units may have come from the old block: drop it only now.
    ReleaseBlock(oldHeader);
}

template <typename T, typename D>
void VEStringBase<T, D>::SetLengthToFirstZero() {
    CopyBeforeWrite();
    if (!IsSharedEmpty()) Header()->nDataLength = Length(m_pchData);
}

template <typename T, typename D>
void VEStringBase<T, D>::TrimLeft() {
    CopyBeforeWrite();
    if (IsSharedEmpty()) return;
    T* p = m_pchData;
    while (*p && IsSpace(*p)) p = NextChar(p);
    if (p != m_pchData) {
        const int remaining = GetLength() - static_cast<int>(p - m_pchData);
        memmove(m_pchData, p, (remaining + 1) * sizeof(T));
        Header()->nDataLength = remaining;
    }
}

template <typename T, typename D>
void VEStringBase<T, D>::TrimRight() {
    CopyBeforeWrite();
    if (IsSharedEmpty()) return;
    T* run = nullptr;
    for (T* p = m_pchData; *p; p = NextChar(p)) {
        if (IsSpace(*p)) {
            if (!run) run = p;
        } else {
            run = nullptr;
        }
    }
    if (run) {
        *run = 0;
        Header()->nDataLength = static_cast<int>(run - m_pchData);
    }
}

template <typename T, typename D>
void VEStringBase<T, D>::MakeLower() {
    CopyBeforeWrite();
    if (!IsSharedEmpty()) LowerInPlace(m_pchData);
}

template <typename T, typename D>
D& VEStringBase<T, D>::operator+=(const VEStringBase& other) {
    if (&other == this) {
        D copy(Self());
        AppendUnits(copy.m_pchData, copy.GetLength());
    } else {
        AppendUnits(other.m_pchData, other.GetLength());
    }
    return static_cast<D&>(*this);
}

template <typename T, typename D>
D& VEStringBase<T, D>::operator+=(const T* text) {
    AppendUnits(text, Length(text));
    return static_cast<D&>(*this);
}

template <typename T, typename D>
D& VEStringBase<T, D>::operator+=(T unit) {
    AppendUnits(&unit, 1);
    return static_cast<D&>(*this);
}

template <typename T, typename D>
D VEStringBase<T, D>::FromUnits(const T* units, int count) {
    D s;
    if (count > 0) {
        s.AllocBuffer(count);
        memcpy(s.m_pchData, units, count * sizeof(T));
    }
    return s;
}

template class VEStringBase<wchar_t, VEStringW>;
template class VEStringBase<char, VEStringA>;

// ---------------------------------------------------------------- VEStringW

VEStringW::VEStringW(const char* ansi) {
    // Values below 0x10000 are resource ids, not text: never read them.
    if (reinterpret_cast<ULONG_PTR>(ansi) < 0x10000) return;
    AssignAnsi(ansi);
}

void VEStringW::AssignAnsi(const char* ansi) {
    if (!ansi) {
        Empty();
        return;
    }
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (units <= 1) {
        Empty();
        return;
    }
    AllocBeforeWrite(units - 1);
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, m_pchData, units);
    m_pchData[units - 1] = 0;
    SetLengthToFirstZero();
}

VEStringW& VEStringW::operator=(const wchar_t* text) {
    AssignUnits(text, Length(text));
    return *this;
}

VEStringW& VEStringW::operator=(const char* ansi) {
    AssignAnsi(ansi);
    return *this;
}

VEStringW& VEStringW::operator+=(const char* ansi) {
    VEStringW converted(ansi);
    return *this += converted;
}

VEStringW& VEStringW::AppendNumber(long value) {
    wchar_t digits[40] = {};
    _ltow(value, digits, 10);  // a long takes at most 11 digits and a sign
    return *this += digits;
}

// ---------------------------------------------------------------- VEStringA

VEStringA::VEStringA(const wchar_t* wide) {
    AssignWide(wide);
}

void VEStringA::AssignWide(const wchar_t* wide) {
    if (!wide) {
        Empty();
        return;
    }
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) {
        Empty();
        return;
    }
    AllocBeforeWrite(bytes - 1);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, m_pchData, bytes, nullptr, nullptr);
    m_pchData[bytes - 1] = 0;
    SetLengthToFirstZero();
}

VEStringA& VEStringA::operator=(const char* text) {
    AssignUnits(text, Length(text));
    return *this;
}

VEStringA& VEStringA::operator=(const wchar_t* wide) {
    AssignWide(wide);
    return *this;
}

VEStringA& VEStringA::operator+=(const wchar_t* wide) {
    VEStringA converted(wide);
    return *this += converted;
}

VEStringA& VEStringA::AppendNumber(long value) {
    char digits[40] = {};
    _ltoa(value, digits, 10);
    return *this += digits;
}

VEStringA& VEStringA::AppendBytes(const char* bytes, int count) {
    AppendUnits(bytes, count);
    return *this;
}

// ---------------------------------------------------------------- helpers

bool AnsiToWideBuffer(const char* text, wchar_t* buffer, int size) {
    if (!text || !buffer || size <= 0) return false;
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0) - 1;
    if (units < 0 || units >= size) return false;
    MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, units + 1);
    buffer[units] = 0;
    return true;
}
