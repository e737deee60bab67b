#include "base/FilePath.h"

#include <windows.h>

bool EndsWithBackslash(const VEStringW& path) {
    return !path.IsEmpty() && path.GetAt(path.GetLength() - 1) == L'\\';
}

VEStringW WithTrailingBackslash(const VEStringW& dir) {
    if (dir.IsEmpty() || EndsWithBackslash(dir)) return dir;
    VEStringW result = dir;
    result += L'\\';
    return result;
}

VEStringW JoinPath(const VEStringW& dir, const wchar_t* name) {
    VEStringW path = WithTrailingBackslash(dir);
    path += name;
    return path;
}

VEStringW DirectoryPart(const VEStringW& path) {
    return path.Left(path.ReverseFind(L'\\') + 1);
}

VEStringW FolderOf(const VEStringW& path) {
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? VEStringW() : path.Left(slash);
}

bool IsExistingFile(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsExistingDirectory(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
