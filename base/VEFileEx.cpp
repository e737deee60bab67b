#include "base/VEFileEx.h"

#include <string.h>
#include <wchar.h>

VEFileEx::VEFileEx() : m_hFile(INVALID_HANDLE_VALUE) {
    memset(m_szFileName, 0, sizeof(m_szFileName));
}

VEFileEx::~VEFileEx() {
    Close();
}

bool VEFileEx::Open(const wchar_t* path, unsigned flags) {
    if (!path || !*path) return false;
    if ((flags & kCreationMask) == 0) flags |= kOpenExisting;
    if ((flags & kAccessMask) == 0) return false;
    // A path that does not fit the name field is refused rather than cut.
    const size_t length = wcslen(path);
    if (length >= static_cast<size_t>(kMaxPath)) return false;
    memcpy(m_szFileName, path, (length + 1) * sizeof(wchar_t));

    DWORD access = 0;
    if (flags & kRead) access |= GENERIC_READ;
    if (flags & kWrite) access |= GENERIC_WRITE;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (flags & kDenyRead) share &= ~FILE_SHARE_READ;
    if (flags & kDenyWrite) share &= ~FILE_SHARE_WRITE;
    SECURITY_ATTRIBUTES security = {sizeof(security), nullptr, FALSE};
    // 0x100..0x400 map onto OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS, CREATE_NEW;
    // any other rule is passed on as an invalid one and fails in the platform.
    DWORD creation;
    switch (flags & kCreationMask) {
    case kOpenExisting: creation = OPEN_EXISTING; break;
    case kOpenAlways: creation = OPEN_ALWAYS; break;
    case kCreateAlways: creation = CREATE_ALWAYS; break;
    case kCreateNew: creation = CREATE_NEW; break;
    default: creation = 0; break;
    }
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (flags & kReadOnly) attributes |= FILE_ATTRIBUTE_READONLY;
    if (flags & kHidden) attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (flags & kArchive) attributes |= FILE_ATTRIBUTE_ARCHIVE;

    m_hFile = CreateFileW(path, access, share, &security, creation, attributes, nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

bool VEFileEx::Close() {
    if (m_hFile == INVALID_HANDLE_VALUE) return false;
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    return true;
}

int VEFileEx::Read(void* buffer, int count) {
    if (!buffer || count <= 0) return -1;
    DWORD done = 0;
    if (!ReadFile(m_hFile, buffer, static_cast<DWORD>(count), &done, nullptr)) return -1;
    return static_cast<int>(done);
}

int VEFileEx::Write(const void* buffer, int count) {
    if (count <= 0) return -1;
    DWORD done = 0;
    if (!WriteFile(m_hFile, buffer, static_cast<DWORD>(count), &done, nullptr)) return -1;
    return static_cast<int>(done);
}

DWORD VEFileEx::GetSize() const {
    return GetFileSize(m_hFile, nullptr);
}

void VEFileEx::Seek(LONG offset, DWORD origin) {
    SetFilePointer(m_hFile, offset, nullptr, origin);
}
