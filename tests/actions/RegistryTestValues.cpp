#include "tests/actions/RegistryTestValues.h"

std::wstring StoredValue::Text() const {
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    if (!text.empty() && text.back() == 0) text.pop_back();
    return text;
}

StoredValue ReadStoredValue(HKEY root, const std::wstring& subKey, const wchar_t* name) {
    return ReadStoredValueInView(root, subKey, name, 0);
}

StoredValue ReadStoredValueInView(HKEY root, const std::wstring& subKey, const wchar_t* name, REGSAM view) {
    StoredValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.bytes.assign(size, '\0');
        if (RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(&value.bytes[0]), &size) ==
            ERROR_SUCCESS) {
            value.bytes.resize(size);
            value.present = true;
        }
    }
    RegCloseKey(key);
    return value;
}

bool KeyExists(HKEY root, const std::wstring& subKey) { return KeyExistsInView(root, subKey, 0); }

bool KeyExistsInView(HKEY root, const std::wstring& subKey, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool WriteRawValue(HKEY root, const std::wstring& subKey, const wchar_t* name, DWORD type, const void* data,
                   DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool stored = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

RegistryValueKeeper::RegistryValueKeeper(HKEY root, const std::wstring& subKey, const wchar_t* name)
    : m_root(root), m_subKey(subKey), m_name(name), m_bKeyExisted(KeyExists(root, subKey)),
      m_saved(ReadStoredValue(root, subKey, name)) {}

RegistryValueKeeper::~RegistryValueKeeper() {
    if (m_saved.present) {
        WriteRawValue(m_root, m_subKey, m_name.c_str(), m_saved.type, m_saved.bytes.data(),
                      static_cast<DWORD>(m_saved.bytes.size()));
    } else if (m_bKeyExisted) {
        RemoveValue();
    } else {
        RemoveKey();
    }
}

void RegistryValueKeeper::RemoveValue() { RegDeleteKeyValueW(m_root, m_subKey.c_str(), m_name.c_str()); }

void RegistryValueKeeper::RemoveKey() { RegDeleteTreeW(m_root, m_subKey.c_str()); }
