#include "tests/robustness/FolderSnapshot.h"

#include <windows.h>

#include <algorithm>

namespace {

void Collect(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& out) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out.push_back(prefix + name + L"\\");
            Collect(folder + L"\\" + name, prefix + name + L"\\", out);
        } else {
            out.push_back(prefix + name);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

std::vector<std::wstring> ListEntries(const std::wstring& folder) {
    std::vector<std::wstring> entries;
    std::wstring base = folder;
    if (!base.empty() && base.back() == L'\\') base.pop_back();
    Collect(base, L"", entries);
    std::sort(entries.begin(), entries.end());
    return entries;
}
