#pragma once
// A fresh folder of one test under C:\vetest-actions\, removed with
// everything in it when the object goes (and emptied first, should an
// earlier run have left it behind).
#include <string>

class TestFolder {
public:
    explicit TestFolder(const std::wstring& name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder with its final "\".
    const std::wstring& Path() const { return m_path; }
    // Path() followed by a relative name.
    std::wstring operator/(const std::wstring& name) const { return m_path + name; }

    // Copies the built stand-in `companion` into the folder (or into its
    // subfolder `subfolder`, created when missing); the copy's path.
    std::wstring CopyCompanion(const wchar_t* companion, const std::wstring& subfolder = L"") const;

    // Writes `bytes` into a file of the folder; the file's path.
    std::wstring WriteFile(const std::wstring& name, const std::string& bytes) const;

private:
    std::wstring m_path;
};

// Removes a file or a folder with everything below it.
void RemoveTree(const std::wstring& path);

// Whether something exists at `path`.
bool PathExists(const std::wstring& path);
