#pragma once
// One platform file handle together with the path it was opened with. A single
// flags word describes access, sharing, the creation rule and attributes.
#include <windows.h>

class VEFileEx {
public:
    enum : unsigned {
        kRead = 0x1,
        kWrite = 0x2,
        kAccessMask = 0x3,
        kDenyRead = 0x10,
        kDenyWrite = 0x20,
        kOpenExisting = 0x100,
        kOpenAlways = 0x200,
        kCreateAlways = 0x300,
        kCreateNew = 0x400,
        kCreationMask = 0xF00,
        kReadOnly = 0x1000,
        kHidden = 0x2000,
        kArchive = 0x4000,
    };
    static const int kMaxPath = 1024;

    VEFileEx();
    virtual ~VEFileEx();
    VEFileEx(const VEFileEx&) = delete;
    VEFileEx& operator=(const VEFileEx&) = delete;

    bool Open(const wchar_t* path, unsigned flags);
    bool Close();
    int Read(void* buffer, int count);
    int Write(const void* buffer, int count);
    DWORD GetSize() const;
    void Seek(LONG offset, DWORD origin);

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE GetHandle() const { return m_hFile; }
    const wchar_t* GetPath() const { return m_szFileName; }

private:
    wchar_t m_szFileName[kMaxPath];
    HANDLE m_hFile;
};
