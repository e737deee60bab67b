#include "tests/actions/TestFolder.h"

#include <windows.h>

#include "tests/companions/CompanionFiles.h"

namespace {

const wchar_t* const kTestRoot = L"C:\\vetest-actions\\";

void MakeFolder(const std::wstring& path) {
    for (size_t slash = path.find(L'\\', 3); slash != std::wstring::npos; slash = path.find(L'\\', slash + 1))
        CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
}

}  // namespace

TestFolder::TestFolder(const std::wstring& name) : m_path(kTestRoot + name + L"\\") {
    RemoveTree(m_path.substr(0, m_path.size() - 1));
    MakeFolder(m_path);
}

TestFolder::~TestFolder() {
    RemoveTree(m_path.substr(0, m_path.size() - 1));
    RemoveDirectoryW(std::wstring(kTestRoot).substr(0, wcslen(kTestRoot) - 1).c_str());
}

std::wstring TestFolder::CopyCompanion(const wchar_t* companion, const std::wstring& subfolder) const {
    std::wstring folder = m_path;
    if (!subfolder.empty()) {
        folder += subfolder + L"\\";
        MakeFolder(folder);
    }
    const std::wstring target = folder + companion;
    CopyFileW(CompanionPath(companion).c_str(), target.c_str(), FALSE);
    return target;
}

std::wstring TestFolder::WriteFile(const std::wstring& name, const std::string& bytes) const {
    const std::wstring path = m_path + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    return path;
}

void RemoveTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
