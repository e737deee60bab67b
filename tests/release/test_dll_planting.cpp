// An installer runs from a folder full of other downloads. Libraries planted
// there under the names of system libraries (each leaves a marker file when
// it is loaded) must never load into it, through a whole installation.
//
// Wine is told to prefer a native library of each planted name ("name=n,b",
// the overrides WINEDLLOVERRIDES holds, here set in the registry for the
// installer's and the control program's file names only: Wine reads that
// variable from the Unix environment a process starts with, which a Windows
// parent cannot set), so it takes the planted file whenever its search
// reaches the installer's folder. A control program in such a folder,
// loading the names with the default search, shows that it would.
//
// Not planted: kernel32 and msvcrt, the stub's only static imports, and the
// known DLLs (user32, shell32, imm32, shcore, ...), whose native-first
// overrides would break Wine itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/package/InstallTestSupport.h"
#include "tests/release/ReleaseInstallers.h"

namespace {

// Every system library that is not a known DLL on Windows 7 and later and
// that an installer, or a system library on its behalf, may load: the
// stub's delay-loaded ones and what they bring in (as Wine's load trace of a
// whole installation shows), the spooler, the component registered by name
// and its own dependencies, and the names planted against installers on
// Windows (the shell's folder browser, the desktop window manager, the
// cryptography, network and theme libraries).
const wchar_t* const kPlanted[] = {
    L"version.dll",  L"uxtheme.dll",  L"dwmapi.dll",   L"cryptbase.dll", L"profapi.dll",   L"winmm.dll",
    L"msimg32.dll",  L"comctl32.dll", L"shfolder.dll", L"userenv.dll",   L"wtsapi32.dll",  L"netapi32.dll",
    L"secur32.dll",  L"propsys.dll",  L"riched20.dll", L"msftedit.dll",  L"oleacc.dll",    L"dbghelp.dll",
    L"sspicli.dll",  L"wininet.dll",  L"urlmon.dll",   L"iertutil.dll",  L"cfgmgr32.dll",  L"powrprof.dll",
    L"ntmarta.dll",  L"mpr.dll",      L"apphelp.dll",  L"samlib.dll",    L"rsaenh.dll",    L"bcrypt.dll",
    L"ncrypt.dll",   L"crypt32.dll",  L"wintrust.dll", L"windowscodecs.dll", L"linkinfo.dll", L"dwrite.dll",
    L"d2d1.dll",     L"usp10.dll",    L"winspool.drv", L"winhttp.dll",   L"iphlpapi.dll",  L"dnsapi.dll",
    L"gdiplus.dll",  L"oleaut32.dll", L"msacm32.dll",  L"compstui.dll",  L"qedit.dll",     L"quartz.dll",
    L"devenum.dll",  L"dsound.dll",   L"msdmo.dll",    L"msvfw32.dll",   L"avicap32.dll",  L"atl100.dll",
    L"psapi.dll",
};

const DWORD kControlTimeoutMs = 60000;

const wchar_t kInstallerName[] = L"setup.exe";
const wchar_t kControlName[] = L"naiveloader.exe";

// Wine names a ".dll" module without its extension.
std::wstring ModuleName(const wchar_t* file) {
    std::wstring module = file;
    const size_t dll = module.rfind(L".dll");
    if (dll != std::wstring::npos && dll + 4 == module.size()) module.erase(dll);
    return module;
}

// Native-first load order for every planted name, for the programs of one
// file name, while it lives.
class NativeFirstOverrides {
public:
    explicit NativeFirstOverrides(const wchar_t* program)
        : m_appKey(std::wstring(L"Software\\Wine\\AppDefaults\\") + program) {
        HKEY key = nullptr;
        const std::wstring overrides = m_appKey + L"\\DllOverrides";
        m_made = RegCreateKeyExW(HKEY_CURRENT_USER, overrides.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                 nullptr) == ERROR_SUCCESS;
        if (!m_made) return;
        const wchar_t order[] = L"native,builtin";
        for (const wchar_t* name : kPlanted) {
            if (RegSetValueExW(key, ModuleName(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                               sizeof(order)) != ERROR_SUCCESS)
                m_made = false;
        }
        RegCloseKey(key);
    }
    ~NativeFirstOverrides() { RegDeleteTreeW(HKEY_CURRENT_USER, m_appKey.c_str()); }
    NativeFirstOverrides(const NativeFirstOverrides&) = delete;
    NativeFirstOverrides& operator=(const NativeFirstOverrides&) = delete;

    bool Made() const { return m_made; }

private:
    std::wstring m_appKey;
    bool m_made = false;
};

bool RunAndWait(const std::wstring& program, const std::wstring& arguments) {
    std::wstring command = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    const bool ended = WaitForSingleObject(process.hProcess, kControlTimeoutMs) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

bool CopyTo(const std::wstring& from, const std::wstring& to) {
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

class DllPlanting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallersWerePrepared())
            << "no prepared installers: build the host tree's vepack first (./test.sh does)";
        EndCrashesWithoutDialog();
        m_folder = NewTempFolder();
        m_downloads = m_folder + L"\\Downloads";
        ASSERT_TRUE(CreateDirectoryW(m_downloads.c_str(), nullptr));
        for (const wchar_t* name : kPlanted)
            ASSERT_TRUE(CopyTo(UnixToWinePath(VE_PLANTED_LIBRARY), Planted(name))) << ToAnsi(name);
    }
    void TearDown() override {
        if (!m_folder.empty()) RemoveTree(m_folder);
    }

    std::wstring Planted(const wchar_t* name) const { return m_downloads + L"\\" + name; }
    bool WasLoaded(const wchar_t* name) const { return IsFile(Planted(name) + L".loaded"); }

    std::wstring m_folder;
    std::wstring m_downloads;
};

}  // namespace

TEST_F(DllPlanting, AProgramSearchingItsOwnFolderLoadsEveryPlantedLibrary) {
    const std::wstring control = Planted(kControlName);
    ASSERT_TRUE(CopyTo(UnixToWinePath(VE_NAIVE_LOADER), control));
    std::wstring names;
    for (const wchar_t* name : kPlanted) names += std::wstring(name) + L" ";
    NativeFirstOverrides overrides(kControlName);
    ASSERT_TRUE(overrides.Made());
    ASSERT_TRUE(RunAndWait(control, names));
    for (const wchar_t* name : kPlanted) EXPECT_TRUE(WasLoaded(name)) << ToAnsi(name) << " was not taken";
}

TEST_F(DllPlanting, NoPlantedLibraryLoadsIntoAWholeInstallation) {
    const std::wstring installer = Planted(kInstallerName);
    ASSERT_TRUE(CopyTo(PreparedPath(L"setup.exe"), installer));
    NativeFirstOverrides overrides(kInstallerName);
    ASSERT_TRUE(overrides.Made());
    const DialogInstallation installation = InstallThroughDialog(installer, m_folder + L"\\Installed\\");
    EXPECT_TRUE(installation.dialogShown);
    EXPECT_EQ(FinishedCaption(), installation.outcome);
    EXPECT_TRUE(installation.ended);
    for (const wchar_t* name : kPlanted) EXPECT_FALSE(WasLoaded(name)) << ToAnsi(name) << " was loaded";
}
