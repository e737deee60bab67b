#include "tests/gui/InstallerRun.h"

#include <vector>

namespace {

const DWORD kPollMs = 50;
const UINT kMessageTimeoutMs = 5000;
const size_t kTextUnits = 1024;

struct DialogSearch {
    DWORD pid;
    HWND except;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    DialogSearch* search = reinterpret_cast<DialogSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || window == search->except || !::IsWindowVisible(window)) return TRUE;
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (wcscmp(className, L"#32770") != 0) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindProcessDialog(DWORD pid, HWND except) {
    DialogSearch search = {pid, except, nullptr};
    ::EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

InstallerRun::~InstallerRun() {
    if (!m_process.hProcess) return;
    if (IsRunning()) {
        ::TerminateProcess(m_process.hProcess, 99);
        ::WaitForSingleObject(m_process.hProcess, 10000);
    }
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
}

// The installer's diagnostic prints (one per progress tick) go nowhere.
bool InstallerRun::Start(const std::wstring& installer) {
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    std::wstring command = L"\"" + installer + L"\"";
    const bool started = ::CreateProcessW(installer.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &m_process) != FALSE;
    if (nul != INVALID_HANDLE_VALUE) ::CloseHandle(nul);
    return started;
}

HWND InstallerRun::WaitForDialog(DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    do {
        m_hDialog = FindProcessDialog(m_process.dwProcessId);
        if (m_hDialog) return m_hDialog;
        ::Sleep(kPollMs);
    } while (::GetTickCount() - start < timeoutMs && IsRunning());
    return nullptr;
}

// One WM_GETTEXT into a roomy buffer: asking for the length first could
// meet a caption that changes in between and cut the new one.
std::wstring InstallerRun::Text(int id) const {
    std::vector<wchar_t> text(kTextUnits, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(::GetDlgItem(m_hDialog, id), WM_GETTEXT, text.size(),
                               reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied))
        return L"";
    return std::wstring(text.data(), copied);
}

std::wstring InstallerRun::Title() const {
    wchar_t title[256] = {};
    ::GetWindowTextW(m_hDialog, title, 256);
    return title;
}

bool InstallerRun::IsVisible(int id) const {
    return ::IsWindowVisible(::GetDlgItem(m_hDialog, id)) != FALSE;
}

bool InstallerRun::IsEnabled(int id) const {
    return ::IsWindowEnabled(::GetDlgItem(m_hDialog, id)) != FALSE;
}

RECT InstallerRun::ChildRect(int id) const {
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(m_hDialog, id), &rect);
    ::MapWindowPoints(nullptr, m_hDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT InstallerRun::ClientRect() const {
    RECT rect = {};
    ::GetClientRect(m_hDialog, &rect);
    return rect;
}

void InstallerRun::SetText(int id, const std::wstring& text) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(::GetDlgItem(m_hDialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored);
}

void InstallerRun::PostCommand(int id) const {
    ::PostMessageW(m_hDialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hDialog, id)));
}

void InstallerRun::PostMessageToDialog(UINT message, WPARAM wParam, LPARAM lParam) const {
    ::PostMessageW(m_hDialog, message, wParam, lParam);
}

void InstallerRun::PostClick(POINT client) const {
    const LPARAM where = MAKELPARAM(client.x, client.y);
    ::PostMessageW(m_hDialog, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::PostMessageW(m_hDialog, WM_LBUTTONUP, 0, where);
}

bool InstallerRun::WaitForText(int id, const std::wstring& text, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    do {
        if (Text(id) == text) return true;
        ::Sleep(kPollMs);
    } while (::GetTickCount() - start < timeoutMs && IsRunning());
    return Text(id) == text;
}

std::wstring InstallerRun::WaitForTextChange(int id, const std::wstring& from, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    do {
        const std::wstring now = Text(id);
        if (now != from) return now;
        ::Sleep(kPollMs);
    } while (::GetTickCount() - start < timeoutMs && IsRunning());
    return L"";
}

bool InstallerRun::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
    if (::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) ::GetExitCodeProcess(m_process.hProcess, exitCode);
    return true;
}

bool InstallerRun::IsRunning() const {
    return m_process.hProcess && ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD InstallerRun::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (m_process.hProcess) ::GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}
