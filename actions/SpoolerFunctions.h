#pragma once
// The print spooler's default-printer functions, looked up in "winspool.drv"
// at run time (by name; they are its exports 203 and 204), so the installer
// needs no import of the spooler and starts where it is absent. The library
// comes from the system directory only, never from beside the installer.
#include <windows.h>

class SpoolerFunctions {
public:
    SpoolerFunctions();
    ~SpoolerFunctions();
    SpoolerFunctions(const SpoolerFunctions&) = delete;
    SpoolerFunctions& operator=(const SpoolerFunctions&) = delete;

    // Both functions were found.
    bool IsLoaded() const { return m_pGetDefault && m_pSetDefault; }

    // GetDefaultPrinterW: `size` in characters, in and out.
    BOOL GetDefaultPrinter(wchar_t* buffer, DWORD* size) const;
    // SetDefaultPrinterW: nonzero on success.
    BOOL SetDefaultPrinter(const wchar_t* name) const;

private:
    typedef BOOL(WINAPI* GetDefaultPrinterFn)(LPWSTR, LPDWORD);
    typedef BOOL(WINAPI* SetDefaultPrinterFn)(LPCWSTR);

    HMODULE m_hSpooler;
    GetDefaultPrinterFn m_pGetDefault;
    SetDefaultPrinterFn m_pSetDefault;
};
