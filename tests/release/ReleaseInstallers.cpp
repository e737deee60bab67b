#include "tests/release/ReleaseInstallers.h"

#include <stdio.h>

#include "app/InterfaceLanguage.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "resources/resource.h"
#include "tests/gui/InstallerRun.h"
#include "tests/package/InstallTestSupport.h"

const wchar_t kPreparedProductCode[] = L"vesigned";

namespace {

const DWORD kReadyTimeoutMs = 20000;
const DWORD kInstallTimeoutMs = 240000;
const DWORD kExitTimeoutMs = 30000;

std::wstring Text(unsigned short id) {
    return GetLangString(ChooseLanguage(GetSystemDefaultLangID()).index, id);
}

}  // namespace

bool InstallersWerePrepared() {
    return IsFile(PreparedPath(L"results.txt"));
}

std::wstring PreparedPath(const std::wstring& name) {
    return UnixToWinePath(VE_RELEASE_INSTALLER_DIR) + L"\\" + name;
}

std::map<std::string, int> RecordedStatuses() {
    std::map<std::string, int> statuses;
    const std::string text = ReadBytes(PreparedPath(L"results.txt"));
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const size_t space = line.find(' ');
        if (space != std::string::npos) statuses[line.substr(0, space)] = atoi(line.c_str() + space + 1);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return statuses;
}

std::string RecordedOutput(const std::string& name) {
    return ReadBytes(PreparedPath(std::wstring(name.begin(), name.end()) + L".log"));
}

void EndCrashesWithoutDialog() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineDbg", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    const DWORD no = 0;
    RegSetValueExW(key, L"ShowCrashDialog", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&no), sizeof(no));
    RegCloseKey(key);
}

void ForgetEarlierInstallation() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vemeet.exe");
}

std::wstring FinishedCaption() {
    return Text(kIdsInstallFinished);
}

DialogInstallation InstallThroughDialog(const std::wstring& installer, const std::wstring& dir) {
    DialogInstallation result;
    InstallerRun run;
    if (!run.Start(installer) || !run.WaitForDialog(kReadyTimeoutMs)) return result;
    if (!run.WaitForText(IDOK, Text(kIdsInstallNow), kReadyTimeoutMs)) return result;
    result.dialogShown = true;
    result.proposedDirectory = run.Text(IDC_PATH_EDIT);
    run.SetText(IDC_PATH_EDIT, dir);
    run.PostCommand(IDOK);
    // A quick installation may pass the installing state between two looks.
    const std::wstring installing = Text(kIdsInstalling) + L"...";
    result.outcome = run.WaitForTextChange(IDOK, Text(kIdsInstallNow), kReadyTimeoutMs);
    if (result.outcome == installing) result.outcome = run.WaitForTextChange(IDOK, installing, kInstallTimeoutMs);
    if (result.outcome == FinishedCaption()) {
        run.PostCommand(IDOK);
        result.ended = run.WaitForExit(kExitTimeoutMs);
    }
    return result;
}
