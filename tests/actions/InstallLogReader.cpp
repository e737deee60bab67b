#include "tests/actions/InstallLogReader.h"

#include <windows.h>


namespace {

const size_t kTimestampLength = 23;

std::string ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read) bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

}  // namespace

std::vector<std::string> InstallLogMessages(const std::wstring& dir) {
    const std::string text = ReadWholeFile(dir + L"installlog.txt");
    std::vector<std::string> messages;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        const std::string line = text.substr(start, end - start);
        messages.push_back(line.size() >= kTimestampLength ? line.substr(kTimestampLength) : line);
        start = end + 2;
    }
    return messages;
}

std::string AnsiText(const VEStringW& text) { return VEStringA(text.c_str()).c_str(); }
