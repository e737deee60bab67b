#include "base/CreateDirectoryPath.h"

#include <wchar.h>
#include <windows.h>

#include "base/FilePath.h"

namespace {

// Prefixes are built in a buffer of this many units, terminator included.
// A path that does not fit is refused (0) rather than cut: creating a cut
// prefix would make a directory nobody asked for.
const int kPrefixBufferUnits = 260;

// Whether the prefix is a directory afterwards (existing, created, or, for
// an intermediate step, reported as existing by the system).
bool EnsurePrefix(const wchar_t* prefix, bool last) {
    if (IsExistingDirectory(prefix)) return true;
    if (CreateDirectoryW(prefix, nullptr)) return true;
    return !last && GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

int CreateDirectoryPath(const wchar_t* path) {
    if (!path || !*path) return 0;
    if (IsExistingDirectory(path)) return 1;
    const size_t length = wcslen(path);
    if (length >= static_cast<size_t>(kPrefixBufferUnits)) return 0;

    wchar_t prefix[kPrefixBufferUnits] = {};
    size_t end = 0;
    while (end < length) {
        const wchar_t* separator = wcschr(path + end, L'\\');
        end = separator ? static_cast<size_t>(separator - path) + 1 : length;
        wmemcpy(prefix, path, end);
        prefix[end] = 0;
        if (!EnsurePrefix(prefix, end == length)) return 0;
    }
    return 1;
}
