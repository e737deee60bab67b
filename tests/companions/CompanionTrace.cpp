/*
 * Reads and writes the trace values under HKEY_LOCAL_MACHINE through small helpers that do
 * nothing, or return a fallback, when a key is missing. Key opens a registry key for one call,
 * creating it for writers, and TraceLock holds a machine-wide named mutex around each
 * read-modify-write of a counter. The public methods are static and reopen their key on every
 * call, keeping no state between calls.
 */
#include "tests/companions/CompanionTrace.h"

#include "tests/companions/ProgramArguments.h"

const wchar_t* const CompanionTrace::kRootKey = L"Software\\VETest";
const wchar_t* const CompanionTrace::kRunsKey = L"Software\\VETest\\Runs";
const wchar_t* const CompanionTrace::kServiceKey = L"Software\\VETest\\Service";
const wchar_t* const CompanionTrace::kRegisteredKey = L"Software\\VETest\\Registered";
const wchar_t* const CompanionTrace::kPrinterKey = L"Software\\VETest\\Printer";
const wchar_t* const CompanionTrace::kSettingsKey = L"Software\\VETest\\Settings";

namespace {

// Serialises the read-modify-write of counters across processes, the
// service process included.
class TraceLock {
public:
    // The "Global\" prefix lets the service process and the test processes share one mutex; the
    // wait gives up after 10 s, and the caller then goes on without the lock.
    TraceLock() : m_hMutex(CreateMutexW(nullptr, FALSE, L"Global\\VETestTraceLock")) {
        if (m_hMutex) WaitForSingleObject(m_hMutex, 10000);
    }
    ~TraceLock() {
        if (m_hMutex) {
            ReleaseMutex(m_hMutex);
            CloseHandle(m_hMutex);
        }
    }
    TraceLock(const TraceLock&) = delete;
    TraceLock& operator=(const TraceLock&) = delete;

private:
    HANDLE m_hMutex;
};

class Key {
public:
    // Readers only open the key, so m_hKey stays null when it is absent, and the helpers below
    // check for that.
    Key(const wchar_t* path, bool create) : m_hKey(nullptr) {
        if (create) {
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                            &m_hKey, nullptr);
        } else {
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &m_hKey);
        }
    }
    ~Key() {
        if (m_hKey) RegCloseKey(m_hKey);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey;
};

// A missing key, a missing value or a value that is not REG_DWORD all give fallback, so an unset
// setting reads as its default.
DWORD ReadNumberFrom(HKEY key, const wchar_t* name, DWORD fallback) {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    if (!key || RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
        return fallback;
    }
    return value;
}

std::wstring ReadTextFrom(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    // The first query only asks for the size in bytes; the extra character keeps the text
    // null-terminated even if the stored value lacks a terminator.
    if (!key || RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) {
        return std::wstring();
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &size) != ERROR_SUCCESS) {
        return std::wstring();
    }
    // Cuts at the first null, dropping the stored terminator and the extra character.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

void WriteTextTo(HKEY key, const wchar_t* name, const std::wstring& text) {
    if (!key) return;
    // The size counts the terminating null, so "ab" is stored as 6 bytes.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void WriteNumberTo(HKEY key, const wchar_t* name, DWORD value) {
    if (!key) return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

}  // namespace

// Writes entry Count+1 before raising Count; with Count 2 the new entry is "3". The lock keeps two
// programs from taking the same number.
void CompanionTrace::RecordRun(const std::wstring& imagePath, const std::wstring& arguments) {
    TraceLock lock;
    Key runs(kRunsKey, true);
    DWORD count = ReadNumberFrom(runs.Get(), L"Count", 0) + 1;
    WriteTextTo(runs.Get(), std::to_wstring(count).c_str(), imagePath + L"|" + arguments);
    WriteNumberTo(runs.Get(), L"Count", count);
}

void CompanionTrace::RecordThisRun() {
    RecordRun(OwnImagePath(), ProgramArguments(GetCommandLineW()));
}

void CompanionTrace::CountServiceEvent(const wchar_t* valueName) {
    TraceLock lock;
    Key service(kServiceKey, true);
    WriteNumberTo(service.Get(), valueName, ReadNumberFrom(service.Get(), valueName, 0) + 1);
}

void CompanionTrace::WriteText(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    Key k(key, true);
    WriteTextTo(k.Get(), name, text);
}

void CompanionTrace::WriteNumber(const wchar_t* key, const wchar_t* name, DWORD value) {
    Key k(key, true);
    WriteNumberTo(k.Get(), name, value);
}

// Splits at the first "|"; a line without one, or an entry that is missing and reads as empty,
// becomes the path with empty arguments, so the result has exactly Count elements.
std::vector<CompanionRun> CompanionTrace::ReadRuns() {
    TraceLock lock;
    Key runs(kRunsKey, false);
    std::vector<CompanionRun> result;
    DWORD count = ReadNumberFrom(runs.Get(), L"Count", 0);
    for (DWORD i = 1; i <= count; ++i) {
        std::wstring line = ReadTextFrom(runs.Get(), std::to_wstring(i).c_str());
        size_t bar = line.find(L'|');
        CompanionRun run;
        run.imagePath = line.substr(0, bar);
        if (bar != std::wstring::npos) run.arguments = line.substr(bar + 1);
        result.push_back(run);
    }
    return result;
}

std::wstring CompanionTrace::ReadText(const wchar_t* key, const wchar_t* name) {
    Key k(key, false);
    return ReadTextFrom(k.Get(), name);
}

DWORD CompanionTrace::ReadNumber(const wchar_t* key, const wchar_t* name, DWORD fallback) {
    Key k(key, false);
    return ReadNumberFrom(k.Get(), name, fallback);
}

bool CompanionTrace::HasValue(const wchar_t* key, const wchar_t* name) {
    Key k(key, false);
    return k.Get() && RegQueryValueExW(k.Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void CompanionTrace::Clear() {
    TraceLock lock;
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kRootKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kRootKey);
}

std::wstring CompanionTrace::OwnImagePath() {
    wchar_t path[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(sizeof(path) / sizeof(path[0])));
    return std::wstring(path, n);
}

std::wstring CompanionTrace::FileNameOf(const std::wstring& path) {
    // "C:\App\scrcap.dll" gives "scrcap.dll"; a path with neither kind of slash comes back whole.
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
