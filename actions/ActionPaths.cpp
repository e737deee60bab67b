#include "actions/ActionPaths.h"

#include <windows.h>

#include "app/ProductConfig.h"
#include "package/LangStrings.h"

VEStringW WithTrailingBackslash(const VEStringW& dir) {
    VEStringW result = dir;
    if (!result.IsEmpty() && result.GetAt(result.GetLength() - 1) != L'\\') result += L'\\';
    return result;
}

VEStringW FolderOf(const VEStringW& path) {
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? VEStringW() : path.Left(slash);
}

bool IsExistingFile(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

VEStringW LangText(unsigned short id) { return GetLangString(ProductConfig.m_nLanguage, id); }
