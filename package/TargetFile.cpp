#include "package/TargetFile.h"

#include <wchar.h>
#include <windows.h>

#include "base/FilePath.h"

namespace {

const unsigned kCreateNewFlags = VEFileEx::kWrite | VEFileEx::kCreateNew;
const int kNameAttempts = 64;

// "~v" and six hex digits with ".tmp": an 8.3 name, so it fits below any
// folder the installer creates.
VEStringW TemporaryName(unsigned attempt) {
    static volatile LONG sequence = 0;
    const unsigned value = (GetCurrentProcessId() * 4099u + static_cast<unsigned>(InterlockedIncrement(&sequence)) +
                            attempt * 65537u) & 0xFFFFFFu;
    wchar_t name[16] = {};
    _snwprintf(name, 15, L"~v%06x.tmp", value);
    return VEStringW(name);
}

}  // namespace

TargetFile::TargetFile(const VEStringW& target) : m_strTarget(target), m_bInPlace(false), m_bCommitted(false) {}

TargetFile::~TargetFile() {
    if (!m_bCommitted) Discard();
}

bool TargetFile::Open() {
    // Only a target that does not exist is created in place: an existing one
    // (or one that appears meanwhile) makes the create fail and is kept
    // whole until its replacement is complete.
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    if (m_file.Open(m_strTarget, kCreateNewFlags)) {
        m_strTemporary = m_strTarget;
        m_bInPlace = true;
        return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) return false;
    return OpenTemporary();
}

bool TargetFile::OpenTemporary() {
    const VEStringW folder = DirectoryPart(m_strTarget);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const VEStringW path = folder + TemporaryName(static_cast<unsigned>(attempt));
        // A path too long for the file wrapper is refused before the system
        // sees it; the failure still needs an error code.
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        if (m_file.Open(path, kCreateNewFlags)) {
            m_strTemporary = path;
            return true;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    SetLastError(error);
    return false;
}

bool TargetFile::Write(const void* bytes, int count) {
    if (count == 0) return true;
    SetLastError(ERROR_SUCCESS);
    if (m_file.Write(bytes, count) == count) return true;
    // A synchronous write to a disk file comes back short only when the
    // disk is full.
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_DISK_FULL);
    return false;
}

bool TargetFile::Commit() {
    m_file.Close();
    if (m_bInPlace) {
        m_bCommitted = true;
        return true;
    }
    if (!MoveFileExW(m_strTemporary, m_strTarget, MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        Discard();
        SetLastError(error);
        return false;
    }
    m_bCommitted = true;
    return true;
}

void TargetFile::Discard() {
    m_file.Close();
    if (!m_strTemporary.IsEmpty()) DeleteFileW(m_strTemporary);
    m_strTemporary.Empty();
}
