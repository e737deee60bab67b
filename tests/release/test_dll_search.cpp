// The restricted library search, in a program linked like the stub (the
// TLS callback and the delay-load hook): names without a path come from the
// system directory only, the program's own folder is never searched, and a
// component's imports resolve from its folder and the system directory.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "actions/ComponentRegistration.h"
#include "app/DelayLoadFromSystem.h"
#include "base/VESystemLibrary.h"
#include "tests/package/InstallTestSupport.h"

namespace {

// Built beside this program: the program's own folder holds it.
const wchar_t kBesideTheProgram[] = L"veplanted.dll";

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH];
    GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

std::wstring FolderOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

HMODULE DelayLoad(const char* name, unsigned notification = dliNotePreLoadLibrary) {
    DelayLoadInfo info = {};
    info.cb = sizeof(info);
    info.szDll = name;
    return reinterpret_cast<HMODULE>(DelayLoadFromSystem(notification, &info));
}

// Removes what loading the planted library leaves behind.
void ForgetMarker(const std::wstring& library) {
    DeleteFileW((library + L".loaded").c_str());
}

}  // namespace

TEST(RestrictedSearch, ALibraryBesideTheProgramIsNotFoundByName) {
    const std::wstring beside = ProgramFolder() + L"\\" + kBesideTheProgram;
    ASSERT_TRUE(IsFile(beside));
    EXPECT_EQ(nullptr, LoadLibraryW(kBesideTheProgram));
    EXPECT_EQ(nullptr, LoadSystemLibrary(kBesideTheProgram));
    // the file itself loads: only the search leaves it out
    HMODULE byPath = LoadLibraryW(beside.c_str());
    EXPECT_NE(nullptr, byPath);
    if (byPath) FreeLibrary(byPath);
    ForgetMarker(beside);
}

TEST(RestrictedSearch, SystemLibrariesComeFromTheSystemDirectory) {
    for (const wchar_t* name : {L"winmm.dll", L"winspool.drv", L"gdiplus.dll"}) {
        HMODULE module = LoadSystemLibrary(name);
        ASSERT_NE(nullptr, module) << ToAnsi(name);
        EXPECT_TRUE(SameText(SystemFolder(), FolderOf(module))) << ToAnsi(FolderOf(module));
        FreeLibrary(module);
    }
}

TEST(RestrictedSearch, SystemLibraryPathJoinsTheSystemDirectoryWhenItFits) {
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(SystemLibraryPath(L"winmm.dll", path, MAX_PATH));
    EXPECT_EQ(SystemFolder() + L"\\winmm.dll", path);
    const UINT exact = static_cast<UINT>(SystemFolder().size() + 1 + wcslen(L"winmm.dll") + 1);
    EXPECT_TRUE(SystemLibraryPath(L"winmm.dll", path, exact));
    EXPECT_FALSE(SystemLibraryPath(L"winmm.dll", path, exact - 1));
    EXPECT_EQ(L'\0', path[0]);
}

TEST(DelayLoadHook, LoadsFromTheSystemDirectoryBeforeTheHelperSearches) {
    HMODULE module = DelayLoad("winmm.dll");
    ASSERT_NE(nullptr, module);
    EXPECT_TRUE(SameText(SystemFolder(), FolderOf(module)));
    FreeLibrary(module);
    // not in the system directory: the hook loads nothing
    EXPECT_EQ(nullptr, DelayLoad("veplanted.dll"));
}

TEST(DelayLoadHook, LeavesTheCommonControlsAndOtherNotificationsToTheHelper) {
    // the activation context redirects "comctl32.dll" to version 6 only by name
    EXPECT_EQ(nullptr, DelayLoad("comctl32.dll"));
    EXPECT_EQ(nullptr, DelayLoad("winmm.dll", dliStartProcessing));
    EXPECT_EQ(nullptr, DelayLoad("winmm.dll", dliNotePreGetProcAddress));
    EXPECT_EQ(nullptr, DelayLoadFromSystem(dliNotePreLoadLibrary, nullptr));
}

// A component's neighbour in the program's folder (the installer's downloads
// folder) must not satisfy its import; in its own folder it does.
class ComponentSearch : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = NewTempFolder();
        m_component = m_folder + L"\\" + FileName(VE_DEPENDENT_COMPONENT);
        ASSERT_TRUE(CopyFileW(UnixToWinePath(VE_DEPENDENT_COMPONENT).c_str(), m_component.c_str(), FALSE));
    }
    void TearDown() override {
        if (!m_besideProgram.empty()) DeleteFileW(m_besideProgram.c_str());
        RemoveTree(m_folder);
    }

    static std::wstring FileName(const char* path) {
        const std::wstring wide = UnixToWinePath(path);
        return wide.substr(wide.find_last_of(L'\\') + 1);
    }
    void PutNeighbourIn(const std::wstring& folder, std::wstring* placed) {
        *placed = folder + L"\\" + FileName(VE_NEIGHBOUR_COMPONENT);
        ASSERT_TRUE(CopyFileW(UnixToWinePath(VE_NEIGHBOUR_COMPONENT).c_str(), placed->c_str(), FALSE));
    }

    std::wstring m_folder;
    std::wstring m_component;
    std::wstring m_besideProgram;
};

TEST_F(ComponentSearch, ANeighbourOnlyBesideTheProgramIsNotUsed) {
    PutNeighbourIn(ProgramFolder(), &m_besideProgram);
    EXPECT_FALSE(RegisterDll(m_component.c_str()));
}

TEST_F(ComponentSearch, ANeighbourInTheComponentsFolderIsUsed) {
    std::wstring placed;
    PutNeighbourIn(m_folder, &placed);
    EXPECT_TRUE(RegisterDll(m_component.c_str()));
}
