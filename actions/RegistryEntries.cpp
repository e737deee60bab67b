#include "actions/RegistryEntries.h"

#include "actions/ActionContext.h"
#include "actions/PlainName.h"
#include "base/FilePath.h"
#include "base/ProductConfig.h"

const wchar_t* const kUninstallKeyPrefix = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const wchar_t* const kAppPathKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vemeet.exe";
const wchar_t* const kAppPathValue = L"Path";
const wchar_t* const kUrlProtocolKey = L"ZQMeet";

namespace {

// Room of the composed URL-protocol texts, as wsprintfW's own limit.
const int kComposedUnits = 1024;
// Longest executable path whose composed command, "\"%s\" \"%1\"", still fits.
const int kLongestProtocolExePath = kComposedUnits - 1 - 7;

}  // namespace

bool WriteRegString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, const wchar_t* data) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((lstrlenW(data) + 1) * sizeof(wchar_t));
    const LONG status = RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), bytes);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The product name is the uninstall entry's key: a name holding "\" would
// make it a key below another product's.
void RegUninstallInfo(ActionContext& context) {
    if (!IsPlainName(ProductConfig.m_szProductName)) {
        LogSkippedName(context, L"name", ProductConfig.m_szProductName);
        return;
    }
    const VEStringW key = VEStringW(kUninstallKeyPrefix) + ProductConfig.m_szProductName;
    const VEStringW dir = context.InstallDir();
    WriteRegString(HKEY_LOCAL_MACHINE, key, L"DisplayName", ProductConfig.m_szProductName);
    WriteRegString(HKEY_LOCAL_MACHINE, key, L"UninstallString", WithTrailingBackslash(dir) + L"Uninstall.exe");
    WriteRegString(HKEY_LOCAL_MACHINE, key, L"DisplayIcon", WithTrailingBackslash(dir) + L"vemeet.exe");
    WriteRegString(HKEY_LOCAL_MACHINE, key, L"Publisher", ProductConfig.m_szPublisher);
    WriteRegString(HKEY_LOCAL_MACHINE, key, L"InstallLocation", dir);
    WriteRegString(HKEY_LOCAL_MACHINE, key, L"AssistIcon", WithTrailingBackslash(dir) + L"vozararoza.exe");
}

void RegAppPath(const VEStringW& installDir) {
    WriteRegString(HKEY_LOCAL_MACHINE, kAppPathKey, kAppPathValue, installDir);
}

void RegIEExecuteApp(ActionContext& context) {
    if (context.InstallDir().GetLength() + 10 > kLongestProtocolExePath) return;
    wchar_t exePath[kComposedUnits] = {};
    wsprintfW(exePath, L"%svemeet.exe", context.InstallDir().c_str());
    RegUrlProtocol(exePath);
}

void RegUrlProtocol(const wchar_t* exePath) {
    // wsprintfW never writes more than 1024 units; a longer text would be cut.
    if (lstrlenW(exePath) > kLongestProtocolExePath) return;
    wchar_t icon[kComposedUnits] = {};
    wchar_t command[kComposedUnits] = {};
    wsprintfW(icon, L"%s,1", exePath);
    wsprintfW(command, L"\"%s\" \"%%1\"", exePath);
    WriteRegString(HKEY_CLASSES_ROOT, kUrlProtocolKey, L"", L"ZQMeetProtocol");
    WriteRegString(HKEY_CLASSES_ROOT, kUrlProtocolKey, L"URL Protocol", exePath);
    WriteRegString(HKEY_CLASSES_ROOT, L"ZQMeet\\DefaultIcon", L"", icon);
    WriteRegString(HKEY_CLASSES_ROOT, L"ZQMeet\\shell\\open\\command", L"", command);
}
