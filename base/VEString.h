#pragma once
// Reference-counted, copy-on-write strings of UTF-16 units (VEStringW) and
// of bytes (VEStringA). A non-empty string is one heap block: a header of
// three 32-bit fields followed by the units and a zero unit; the object is
// one pointer to the first unit. Every empty string points to one static
// block marked -10001 that is never counted or freed.
#include <windows.h>

struct VEStringHeader {
    LONG nRefs;        // holders of the block; -10001 on the shared empty string
    int nDataLength;   // units, without the terminator
    int nAllocLength;  // capacity in units, without the terminator
};

const LONG kVEStringEmptyRefs = -10001;

template <typename T, typename Derived>
class VEStringBase {
public:
    VEStringBase() { Init(); }
    VEStringBase(const VEStringBase& other) {
        if (other.GetHeader()->nRefs >= 0) {
            m_pchData = other.m_pchData;
            InterlockedIncrement(&Header()->nRefs);
        } else {
            Init();
        }
    }
    ~VEStringBase() { Release(); }

    VEStringBase& operator=(const VEStringBase& other) {
        AssignShared(other);
        return *this;
    }

    int GetLength() const { return GetHeader()->nDataLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    operator const T*() const { return m_pchData; }
    const T* c_str() const { return m_pchData; }
    T GetAt(int index) const { return m_pchData[index]; }

    // The units, made private first, to be changed in place (not resized).
    T* GetBuffer() {
        CopyBeforeWrite();
        return m_pchData;
    }

    void Empty() {
        Release();
        Init();
    }

    int ReverseFind(T unit) const {
        for (int i = GetLength() - 1; i >= 0; --i)
            if (m_pchData[i] == unit) return i;
        return -1;
    }
    int Find(T unit) const {
        for (int i = 0; i < GetLength(); ++i)
            if (m_pchData[i] == unit) return i;
        return -1;
    }

    Derived Left(int count) const {
        if (count < 0) count = 0;
        if (count >= GetLength()) return Self();
        return Derived::FromUnits(m_pchData, count);
    }
    Derived Right(int count) const {
        if (count < 0) count = 0;
        if (count >= GetLength()) return Self();
        return Derived::FromUnits(m_pchData + GetLength() - count, count);
    }
    Derived Mid(int first, int count) const {
        if (first < 0) first = 0;
        if (count < 0) count = 0;
        const int length = GetLength();
        if (first > length) count = 0;
        if (first + count > length) count = length - first;
        if (first == 0 && count == length) return Self();
        return Derived::FromUnits(m_pchData + first, count);
    }

    void TrimLeft();
    void TrimRight();
    void MakeLower();

    Derived& operator+=(const VEStringBase& other);
    Derived& operator+=(const T* text);
    Derived& operator+=(T unit);

    // A new string of `count` units copied from `units`.
    static Derived FromUnits(const T* units, int count);

    friend Derived operator+(const Derived& a, const Derived& b) { return Joined(a, b.m_pchData, b.GetLength()); }
    friend Derived operator+(const Derived& a, const T* b) { return Joined(a, b, Length(b)); }
    friend Derived operator+(const T* a, const Derived& b) {
        Derived result(a);
        result += b;
        return result;
    }

    friend bool operator==(const VEStringBase& a, const VEStringBase& b) {
        return a.GetLength() == b.GetLength() && SameUnits(a.m_pchData, b.m_pchData, a.GetLength());
    }
    friend bool operator!=(const VEStringBase& a, const VEStringBase& b) { return !(a == b); }
    friend bool operator==(const VEStringBase& a, const T* b) {
        const int n = Length(b);
        return a.GetLength() == n && SameUnits(a.m_pchData, b, n);
    }
    friend bool operator!=(const VEStringBase& a, const T* b) { return !(a == b); }

    // Diagnostics for the tests: the block header behind the units.
    const VEStringHeader* GetHeader() const {
        return reinterpret_cast<const VEStringHeader*>(m_pchData) - 1;
    }
    bool SharesBlockWith(const VEStringBase& other) const { return m_pchData == other.m_pchData; }

protected:
    static int Length(const T* text) {
        int n = 0;
        if (text)
            while (text[n]) ++n;
        return n;
    }
    static bool SameUnits(const T* a, const T* b, int n) {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    VEStringHeader* Header() { return reinterpret_cast<VEStringHeader*>(m_pchData) - 1; }
    bool IsSharedEmpty() const { return GetHeader()->nRefs < 0; }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }

    void Init();
    void AllocBuffer(int capacity);
    void Release();
    void CopyBeforeWrite();
    void AllocBeforeWrite(int count);
    void AssignShared(const VEStringBase& other);
    void AssignUnits(const T* units, int count);
    void AppendUnits(const T* units, int count);
    void SetLengthToFirstZero();
    static Derived Joined(const Derived& a, const T* units, int count) {
        Derived result(a);
        result.AppendUnits(units, count);
        return result;
    }

    T* m_pchData;
};

class VEStringA;

class VEStringW : public VEStringBase<wchar_t, VEStringW> {
public:
    VEStringW() = default;
    VEStringW(const VEStringW&) = default;
    VEStringW(const wchar_t* text) { AssignUnits(text, Length(text)); }
    explicit VEStringW(wchar_t unit) { AssignUnits(&unit, 1); }
    // From text in the system's ANSI code page.
    VEStringW(const char* ansi);
    VEStringW& operator=(const VEStringW&) = default;
    VEStringW& operator=(const wchar_t* text);
    VEStringW& operator=(const char* ansi);

    using VEStringBase::operator+=;
    VEStringW& operator+=(const char* ansi);
    // Appends the signed decimal form of a number.
    VEStringW& AppendNumber(long value);

private:
    void AssignAnsi(const char* ansi);
};

class VEStringA : public VEStringBase<char, VEStringA> {
public:
    VEStringA() = default;
    VEStringA(const VEStringA&) = default;
    VEStringA(const char* text) { AssignUnits(text, Length(text)); }
    // From UTF-16, converted to the system's ANSI code page.
    VEStringA(const wchar_t* wide);
    VEStringA& operator=(const VEStringA&) = default;
    VEStringA& operator=(const char* text);
    VEStringA& operator=(const wchar_t* wide);

    using VEStringBase::operator+=;
    VEStringA& operator+=(const wchar_t* wide);
    VEStringA& AppendNumber(long value);
    // Appends bytes that may hold zeros (used by the byte buffer's UTF-8 form).
    VEStringA& AppendBytes(const char* bytes, int count);

private:
    void AssignWide(const wchar_t* wide);
};

// Converts zero-terminated ANSI text into a caller's buffer of `size` units.
// False, and the buffer untouched, when the text and its terminator do not fit.
bool AnsiToWideBuffer(const char* text, wchar_t* buffer, int size);
