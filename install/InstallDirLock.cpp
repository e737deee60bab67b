#include "install/InstallDirLock.h"

#include <stdio.h>

#include <vector>

#include "base/FilePath.h"

namespace {

const DWORD kPathUnits = 32768;

VEStringW FullPath(const VEStringW& dir) {
    std::vector<wchar_t> buffer(kPathUnits);
    const DWORD length = GetFullPathNameW(dir, kPathUnits, buffer.data(), nullptr);
    return (length > 0 && length < kPathUnits) ? VEStringW(buffer.data()) : dir;
}

// Expands short (8.3) names in the longest part of `path` that exists; the
// rest does not exist yet and is kept as written.
VEStringW LongPath(const VEStringW& path) {
    VEStringW existing = path;
    VEStringW rest;
    std::vector<wchar_t> buffer(kPathUnits);
    VEStringW result = path;
    while (!existing.IsEmpty()) {
        const DWORD length = GetLongPathNameW(existing, buffer.data(), kPathUnits);
        if (length > 0 && length < kPathUnits) {
            result = VEStringW(buffer.data());
            if (!rest.IsEmpty()) result = JoinPath(result, rest);
            break;
        }
        const int cut = existing.ReverseFind(L'\\');
        if (cut <= 0) break;
        const VEStringW last = existing.Mid(cut + 1, existing.GetLength());
        rest = rest.IsEmpty() ? last : JoinPath(last, rest);
        existing = existing.Left(cut);
    }
    return result;
}

VEStringW WithoutTrailingBackslashes(VEStringW path) {
    // "C:\" keeps its backslash: "C:" alone means the current directory there.
    while (path.GetLength() > 3 && EndsWithBackslash(path)) path = path.Left(path.GetLength() - 1);
    return path;
}

// FNV-1a over the UTF-16 units: a kernel object name holds no "\" and at
// most MAX_PATH characters, so the name carries the directory's hash.
unsigned long long NameHash(const VEStringW& text) {
    unsigned long long hash = 14695981039346656037ull;
    for (int i = 0; i < text.GetLength(); ++i) {
        hash ^= static_cast<unsigned short>(text.GetAt(i));
        hash *= 1099511628211ull;
    }
    return hash;
}

VEStringW LockName(const VEStringW& normalised) {
    wchar_t name[64] = {};
    const unsigned long long hash = NameHash(normalised);
    _snwprintf(name, 63, L"Global\\VEInstallDir.%08lX%08lX", static_cast<unsigned long>(hash >> 32),
               static_cast<unsigned long>(hash & 0xFFFFFFFFu));
    return VEStringW(name);
}

}  // namespace

VEStringW NormalisedInstallDir(const VEStringW& dir) {
    VEStringW path = WithoutTrailingBackslashes(LongPath(FullPath(dir)));
    if (path.IsEmpty()) return path;
    // The file system compares names case-insensitively by its own upper-case
    // table; the system's locale-independent mapping matches it for names.
    CharUpperBuffW(path.GetBuffer(), path.GetLength());
    return path;
}

bool InstallDirLock::Acquire(const VEStringW& dir) {
    Release();
    HANDLE handle = CreateMutexW(nullptr, FALSE, LockName(NormalisedInstallDir(dir)));
    if (!handle) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

void InstallDirLock::Release() {
    if (m_handle) CloseHandle(m_handle);
    m_handle = nullptr;
}
