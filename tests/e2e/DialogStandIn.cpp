#include "tests/e2e/DialogStandIn.h"

#include <wchar.h>

#include "app/ConfigText.h"
#include "app/InterfaceLanguage.h"
#include "app/Startup.h"
#include "base/ProductConfig.h"
#include "base/VEIniFile.h"
#include "install/InstallStart.h"
#include "install/Installation.h"
#include "tests/base/StdoutCapture.h"

namespace {

// UnregOldService, the companion programs' waits and the service waits are
// all bounded; together they stay far below this.
const DWORD kWorkerTimeoutMs = 240000;

const wchar_t* ProductNameKey(unsigned short language) {
    switch (language) {
    case kLanguageSimplifiedChinese: return L"prodname_0";
    case kLanguageTraditionalChinese: return L"prodname_1";
    default: return L"prodname_2";
    }
}

}  // namespace

void LoadConfigurationOf(const std::wstring& installer) {
    unsigned char bytes[kConfigTextSize];
    ReadConfigBytes(installer.c_str(), bytes);
    ProductConfig = ProductConfiguration();
    ParseConfigText(bytes, ProductConfig);
    SelectInterfaceLanguage();
}

void NoteExistingInstallation(const std::wstring& dir) {
    g_bExistingInstall = false;
    g_szExistingProductName[0] = 0;
    if (!IsFile(dir + L"vemeet.exe")) return;
    g_bExistingInstall = true;
    VEIniFile ini;
    ini.LoadFile((dir + L"prod.ini").c_str());
    VEStringW name;
    ini.GetString(L"oem", ProductNameKey(ProductConfig.m_nLanguage), name, L"");
    wcsncpy(g_szExistingProductName, name.c_str(), kConfigFieldChars - 1);
    g_szExistingProductName[kConfigFieldChars - 1] = 0;
}

InstallOutcome RunInstallation(const std::wstring& installer, const std::wstring& dir) {
    LoadConfigurationOf(installer);
    NoteExistingInstallation(dir);

    InstallOutcome outcome;
    RecordingSink sink;
    Installation installation;
    installation.SetPackagePath(installer.c_str());
    outcome.standardOutput = RawStdoutOf([&] {
        outcome.started = BeginInstallation(installation, &sink, ToAnsi(dir).c_str());
        outcome.ended = installation.WaitForAllThreads(kWorkerTimeoutMs);
    });
    outcome.reports = sink.Reports();
    // A worker still running would use the installation after it is gone.
    if (!outcome.ended) installation.WaitForAllThreads(INFINITE);
    return outcome;
}
