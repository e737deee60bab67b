/*
 * Notes in the constructor whether the user's Devices and Windows keys and the "Device" default
 * entry existed. Added printers become values under Devices. The destructor deletes those values
 * and puts the entry and the keys back to the noted state. DefaultPrinter asks the spooler rather
 * than the registry.
 */
#include "tests/companions/FakePrinters.h"

#include <windows.h>

namespace {

const wchar_t* const kDevicesKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices";
const wchar_t* const kWindowsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
const wchar_t* const kDefaultValue = L"Device";

bool ReadUserText(const wchar_t* key, const wchar_t* name, std::wstring* text) {
    wchar_t buffer[1024] = {};
    // One character is held back so the text stays null-terminated; a value too long for the
    // buffer fails the read and counts as absent.
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
        return false;
    }
    *text = buffer;
    return true;
}

void WriteUserText(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void DeleteUserValue(const wchar_t* key, const wchar_t* name) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
}

bool UserKeyExists(const wchar_t* key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

}  // namespace

FakePrinters::FakePrinters()
    : m_bHadDevicesKey(UserKeyExists(kDevicesKey)),
      m_bHadWindowsKey(UserKeyExists(kWindowsKey)),
      m_bHadDefaultEntry(ReadUserText(kWindowsKey, kDefaultValue, &m_strDefaultEntry)) {}

FakePrinters::~FakePrinters() {
    for (const std::wstring& name : m_added) DeleteUserValue(kDevicesKey, name.c_str());
    if (m_bHadDefaultEntry) {
        WriteUserText(kWindowsKey, kDefaultValue, m_strDefaultEntry);
    } else {
        DeleteUserValue(kWindowsKey, kDefaultValue);
    }
    if (!m_bHadDevicesKey) RegDeleteKeyW(HKEY_CURRENT_USER, kDevicesKey);
    if (!m_bHadWindowsKey) RegDeleteKeyW(HKEY_CURRENT_USER, kWindowsKey);
}

void FakePrinters::Add(const wchar_t* name) {
    // Every added name is remembered, so the destructor deletes exactly these values and leaves
    // the user's other printers alone.
    WriteUserText(kDevicesKey, name, L"winspool,FILE:");
    m_added.push_back(name);
}

std::wstring FakePrinters::DefaultPrinter() {
    wchar_t name[512] = {};
    DWORD size = sizeof(name) / sizeof(name[0]);
    return GetDefaultPrinterW(name, &size) ? std::wstring(name) : std::wstring();
}
