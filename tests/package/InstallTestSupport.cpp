#include "tests/package/InstallTestSupport.h"

#include <algorithm>
#include <regex>

namespace {

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

void CollectFiles(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& out) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Join(folder, L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectFiles(Join(folder, name), prefix + name + L"\\", out);
        else
            out.push_back(prefix + name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

std::wstring NewTempFolder() {
    static LONG counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = Join(temp, L"veengine_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                               std::to_wstring(InterlockedIncrement(&counter)));
    RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Join(path, L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = Join(path, name);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> ListFiles(const std::wstring& folder) {
    std::vector<std::wstring> files;
    CollectFiles(folder, L"", files);
    std::sort(files.begin(), files.end());
    return files;
}

std::string ToAnsi(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    out.resize(out.empty() ? 0 : out.size() - 1);
    return out;
}

bool IsAnsiRepresentable(const std::wstring& text) {
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &usedDefault);
    return !usedDefault;
}

std::wstring UnixToWinePath(const std::string& unixPath) {
    std::wstring path = L"Z:";
    const int size = MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), -1, nullptr, 0);
    std::wstring wide(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), -1, &wide[0], size);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return path + wide;
}

RecordingSink::RecordingSink() {
    InitializeCriticalSection(&m_lock);
}

RecordingSink::~RecordingSink() {
    DeleteCriticalSection(&m_lock);
}

int RecordingSink::OnInstallMsg(int code, void* payload) {
    RecordedReport report = {code, 0, 0, L""};
    if (code == kReportProgress) {
        const _PROGRESSPARAM* progress = static_cast<const _PROGRESSPARAM*>(payload);
        report.fileLength = *progress->pnFileLen;
        report.chunkLength = *progress->pnChunkLen;
        if (progress->pszFileName) report.text = progress->pszFileName;
    } else if (payload) {
        report.text = static_cast<const wchar_t*>(payload);
    }
    EnterCriticalSection(&m_lock);
    m_reports.push_back(report);
    LeaveCriticalSection(&m_lock);
    if (onReport) onReport(report);
    return 0;
}

std::vector<RecordedReport> RecordingSink::Reports() {
    EnterCriticalSection(&m_lock);
    std::vector<RecordedReport> copy = m_reports;
    LeaveCriticalSection(&m_lock);
    return copy;
}

std::vector<RecordedReport> RecordingSink::Failures() {
    std::vector<RecordedReport> failures;
    for (const RecordedReport& report : Reports())
        if (report.code != kReportProgress) failures.push_back(report);
    return failures;
}

std::vector<LogLine> ReadLogLines(const std::wstring& path) {
    static const std::regex kStamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3}");
    const std::string bytes = ReadBytes(path);
    std::vector<LogLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        LogLine parsed = {std::regex_search(line, kStamp), L""};
        if (parsed.stamped) line = line.substr(23);
        const int size = MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
        parsed.text.resize(size);
        if (size > 0) MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), &parsed.text[0], size);
        lines.push_back(parsed);
        start = end + 2;
    }
    return lines;
}
