#pragma once
// Registry helpers for the tests: reading a value back as it is stored,
// and keeping a key as it was before a test.
#include <windows.h>

#include <string>

struct StoredValue {
    bool present = false;
    DWORD type = 0;
    std::string bytes;  // the stored data, byte for byte

    // The data as UTF-16 text without the terminating zero.
    std::wstring Text() const;
};

StoredValue ReadStoredValue(HKEY root, const std::wstring& subKey, const wchar_t* name);
// The same in a chosen registry view: KEY_WOW64_64KEY or KEY_WOW64_32KEY
// (0: the program's own view, the 32-bit one on 64-bit Windows).
StoredValue ReadStoredValueInView(HKEY root, const std::wstring& subKey, const wchar_t* name, REGSAM view);

bool KeyExists(HKEY root, const std::wstring& subKey);
bool KeyExistsInView(HKEY root, const std::wstring& subKey, REGSAM view);

// Writes raw bytes as a value of `type`; true when stored.
bool WriteRawValue(HKEY root, const std::wstring& subKey, const wchar_t* name, DWORD type, const void* data,
                   DWORD size);

// Remembers one value of a key and puts it back (or removes it, and the key
// when the key did not exist) when the object goes.
class RegistryValueKeeper {
public:
    RegistryValueKeeper(HKEY root, const std::wstring& subKey, const wchar_t* name);
    ~RegistryValueKeeper();
    RegistryValueKeeper(const RegistryValueKeeper&) = delete;
    RegistryValueKeeper& operator=(const RegistryValueKeeper&) = delete;

    // Removes the value now (the key stays).
    void RemoveValue();
    // Removes the key now, with everything below it.
    void RemoveKey();

private:
    HKEY m_root;
    std::wstring m_subKey;
    std::wstring m_name;
    bool m_bKeyExisted;
    StoredValue m_saved;
};
