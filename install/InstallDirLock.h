#pragma once
// One installer at a time per install directory. Two copies of the installer
// under different file names do not see each other through the single
// instance check, and installing into one folder at once would interleave
// their files and their log. The lock is a named kernel object whose name is
// derived from the directory as the file system compares it, so every
// spelling of one folder ("c:\a\", "C:\A", "C:\A\.\") takes the same lock.
#include <windows.h>

#include "base/VEString.h"

// `dir` made absolute, without a trailing "\", with the existing part's short
// names expanded and upper-cased: equal for every spelling of one folder.
VEStringW NormalisedInstallDir(const VEStringW& dir);

class InstallDirLock {
public:
    InstallDirLock() : m_handle(nullptr) {}
    ~InstallDirLock() { Release(); }
    InstallDirLock(const InstallDirLock&) = delete;
    InstallDirLock& operator=(const InstallDirLock&) = delete;

    // Takes the lock of `dir`; false when another installation (in this or
    // another process) holds it, or when the lock cannot be made at all.
    // Taking a second directory releases the first.
    bool Acquire(const VEStringW& dir);
    void Release();
    bool IsHeld() const { return m_handle != nullptr; }

private:
    HANDLE m_handle;
};
