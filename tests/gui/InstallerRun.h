#pragma once
// One run of the real installer, driven from outside like a user would: it
// starts the installer file, finds its setup dialog (a "#32770" window of
// the process), reads and sets the controls, posts commands, keys and clicks
// to the dialog, and waits for states and for the process's end. A run still
// going when the object goes is ended forcibly.
#include <windows.h>

#include <string>

class InstallerRun {
public:
    InstallerRun() = default;
    ~InstallerRun();
    InstallerRun(const InstallerRun&) = delete;
    InstallerRun& operator=(const InstallerRun&) = delete;

    bool Start(const std::wstring& installer);
    // The visible setup dialog of the process, or null after the time-out.
    HWND WaitForDialog(DWORD timeoutMs = 20000);
    HWND Dialog() const { return m_hDialog; }
    DWORD ProcessId() const { return m_process.dwProcessId; }

    // Controls by id.
    std::wstring Text(int id) const;
    std::wstring Title() const;
    bool IsVisible(int id) const;
    bool IsEnabled(int id) const;
    // A control's rectangle in the dialog's client coordinates.
    RECT ChildRect(int id) const;
    RECT ClientRect() const;
    void SetText(int id, const std::wstring& text);

    // What a click on a control, or the keyboard, would send.
    void PostCommand(int id) const;
    void PostMessageToDialog(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Left button down and up at a client point, without moving the cursor.
    void PostClick(POINT client) const;

    // Polls until the control's text equals `text`.
    bool WaitForText(int id, const std::wstring& text, DWORD timeoutMs);
    // Polls until the control's text differs from `from`; returns the new
    // text, or "" on time-out.
    std::wstring WaitForTextChange(int id, const std::wstring& from, DWORD timeoutMs);
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    bool IsRunning() const;
    // The exit code once ended, else STILL_ACTIVE.
    DWORD ExitCode() const;

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_hDialog = nullptr;
};

// The window of class "#32770" belonging to process `pid` that is visible
// and is not `except`; null when there is none.
HWND FindProcessDialog(DWORD pid, HWND except = nullptr);
