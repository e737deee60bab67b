#include "package/FolderListing.h"

#include <wchar.h>
#include <windows.h>

#include <algorithm>

#include "base/FilePath.h"

namespace {

VEStringW UpperName(const wchar_t* name) {
    VEStringW upper(name);
    if (!upper.IsEmpty()) CharUpperBuffW(upper.GetBuffer(), upper.GetLength());
    return upper;
}

bool IsDotEntry(const wchar_t* name) {
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

}  // namespace

void FolderListing::Load(const VEStringW& folder) {
    m_items.clear();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(WithTrailingBackslash(folder) + L"*", &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (IsDotEntry(data.cFileName)) continue;
        const bool folderItem = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const uint64_t size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        m_items.push_back({UpperName(data.cFileName), size, folderItem});
        if (data.cAlternateFileName[0] && wcscmp(data.cAlternateFileName, data.cFileName) != 0)
            m_items.push_back({UpperName(data.cAlternateFileName), size, folderItem});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(m_items.begin(), m_items.end(),
              [](const Item& a, const Item& b) { return wcscmp(a.strUpperName, b.strUpperName) < 0; });
}

bool FolderListing::Find(const VEStringW& name, uint64_t& size) const {
    size = 0;
    const VEStringW upper = UpperName(name);
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), upper,
                                     [](const Item& item, const VEStringW& key) {
                                         return wcscmp(item.strUpperName, key) < 0;
                                     });
    if (at == m_items.end() || !(at->strUpperName == upper)) return false;
    if (!at->bFolder) size = at->nSize;
    return true;
}
