// Component self-registration and the copies of the streaming libraries
// into the system directories.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ComponentRegistration.h"
#include "actions/SystemDirCopy.h"
#include "tests/actions/DebugOutputCapture.h"
#include "tests/actions/InstallLogReader.h"
#include "tests/actions/SystemBitness.h"
#include "tests/actions/TestActionContext.h"
#include "tests/actions/TestFolder.h"
#include "tests/companions/CompanionTrace.h"

namespace {

std::string Narrow(const std::wstring& text) { return AnsiText(text.c_str()); }

// The build's host path of the test components, in Wine's drive Z: form.
std::wstring TestComponentsDir() {
    std::wstring dir = L"Z:";
    for (const char* p = VE_ACTIONS_COMPONENTS_DIR; *p; ++p) dir += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return dir + L"\\";
}

class ComponentRegistrationTest : public ::testing::Test {
protected:
    ComponentRegistrationTest() : m_folder(L"components") {
        CompanionTrace::Clear();
        m_context.installDir = m_folder.Path().c_str();
    }
    ~ComponentRegistrationTest() override { CompanionTrace::Clear(); }

    static std::wstring Registered(const wchar_t* fileName) {
        return CompanionTrace::ReadText(CompanionTrace::kRegisteredKey, fileName);
    }

    TestFolder m_folder;
    TestActionContext m_context;
};

TEST_F(ComponentRegistrationTest, RegistersThroughTheExportAndUnloads) {
    const std::wstring path = m_folder.CopyCompanion(L"scrcap.dll");
    EXPECT_TRUE(RegisterDll(path.c_str()));
    EXPECT_EQ(_wcsicmp(Registered(L"scrcap.dll").c_str(), path.c_str()), 0);
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

TEST_F(ComponentRegistrationTest, ALibraryWithoutTheExportOrNoLibraryIsNoRegistration) {
    const std::wstring path = m_folder.CopyCompanion(L"noregister.dll");
    EXPECT_FALSE(RegisterDll(path.c_str()));
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    EXPECT_FALSE(RegisterDll((m_folder / L"missing.dll").c_str()));
}

TEST_F(ComponentRegistrationTest, AFullPathFindsTheComponentsNeighboursInItsFolder) {
    for (const wchar_t* name : {L"veactions_neighbour.dll", L"veactions_dependent.dll"})
        ASSERT_TRUE(CopyFileW((TestComponentsDir() + name).c_str(), (m_folder / name).c_str(), FALSE));
    EXPECT_TRUE(RegisterDll((m_folder / L"veactions_dependent.dll").c_str()));
}

TEST_F(ComponentRegistrationTest, ABareNameGoesThroughTheSystemSearch) {
    // The install worker's thread has COM, which the system's component needs.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    EXPECT_TRUE(RegisterDll(L"qedit.dll"));
    CoUninitialize();
}

TEST_F(ComponentRegistrationTest, InstalledComponentsAreRegisteredMissingOnesSkipped) {
    RegCaptureDll(m_context);
    RegVAZuzavezDll(m_context);
    EXPECT_EQ(Registered(L"scrcap.dll"), L"");
    EXPECT_EQ(Registered(L"vazuzavez.dll"), L"");

    const std::wstring capture = m_folder.CopyCompanion(L"scrcap.dll");
    const std::wstring emotion = m_folder.CopyCompanion(L"vazuzavez.dll");
    RegCaptureDll(m_context);
    RegVAZuzavezDll(m_context);
    EXPECT_EQ(_wcsicmp(Registered(L"scrcap.dll").c_str(), capture.c_str()), 0);
    EXPECT_EQ(_wcsicmp(Registered(L"vazuzavez.dll").c_str(), emotion.c_str()), 0);
}

class SystemDirCopyTest : public ::testing::Test {
protected:
    SystemDirCopyTest() : m_folder(L"systemcopy") {
        m_context.installDir = m_folder.Path().c_str();
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        m_system32 = std::wstring(windows) + L"\\System32\\";
        m_syswow64 = std::wstring(windows) + L"\\SysWOW64\\";
    }
    ~SystemDirCopyTest() override {
        for (const wchar_t* name : {L"libEasyRTMPClient.dll", L"libEasyRTSPClient.dll"}) {
            DeleteFileW((m_system32 + name).c_str());
            DeleteFileW((m_syswow64 + name).c_str());
        }
    }

    TestFolder m_folder;
    TestActionContext m_context;
    std::wstring m_system32;
    std::wstring m_syswow64;
};

TEST_F(SystemDirCopyTest, BothCopiesThenTheSourceIsDeleted) {
    const bool hasSysWow64 = PathExists(m_syswow64);
    const std::wstring source = m_folder.CopyCompanion(L"libEasyRTMPClient.dll");
    // A read-only source is deleted as well.
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_READONLY);
    DebugOutputCapture debugOutput;

    CopyToSystemDir(m_context, L"libEasyRTMPClient.dll");

    EXPECT_TRUE(PathExists(m_system32 + L"libEasyRTMPClient.dll"));
    EXPECT_EQ(PathExists(m_syswow64 + L"libEasyRTMPClient.dll"), hasSysWow64);
    EXPECT_FALSE(PathExists(source));
    std::vector<std::string> expected = {
        Narrow(L"strPathexe = " + m_folder.Path() + L"\r\n"),
        Narrow(L"strPathexe = " + source + L" isExists = 1\r\n"),
        Narrow(L"strPathSystem32 = " + m_system32 + L"libEasyRTMPClient.dll \r\n strPathSystemwow64 = " +
               m_syswow64 + L"libEasyRTMPClient.dll \r\n "),
    };
    if (!hasSysWow64) expected.push_back("CopyFile strPathSystemwow64 fail error = 3");
    EXPECT_EQ(debugOutput.Messages(), expected);
}

// The installer never switches the file-system redirection off. On 64-bit
// Windows its copy to "System32" is redirected to "SysWOW64", so both copies
// land in the 32-bit system folder, which is where the 32-bit client loads
// them from, and the 64-bit System32 stays untouched.
TEST_F(SystemDirCopyTest, BothCopiesLandInThe32BitSystemFolder) {
    SCOPED_TRACE(SystemBitnessName());
    const std::wstring name = L"libEasyRTMPClient.dll";
    const std::wstring source = m_folder.CopyCompanion(name.c_str());
    const std::wstring native = NativeSystemFolder() + name;
    const bool nativeBefore = PathExists(native);
    CopyToSystemDir(m_context, name.c_str());

    if (RunsUnderWow64()) {
        EXPECT_TRUE(PathExists(m_syswow64 + name));
        EXPECT_TRUE(PathExists(m_system32 + name)) << "the redirected System32 is SysWOW64";
        EXPECT_FALSE(PathExists(native)) << "copied into the 64-bit System32";
        EXPECT_FALSE(nativeBefore);
    } else {
        EXPECT_TRUE(PathExists(m_system32 + name));
        EXPECT_FALSE(PathExists(m_syswow64));
    }
}

TEST_F(SystemDirCopyTest, AMissingLibraryLeavesTwoLinesAndNothingElse) {
    DebugOutputCapture debugOutput;
    CopyToSystemDir(m_context, L"libEasyRTSPClient.dll");
    EXPECT_FALSE(PathExists(m_system32 + L"libEasyRTSPClient.dll"));
    const std::vector<std::string> expected = {
        Narrow(L"strPathexe = " + m_folder.Path() + L"\r\n"),
        Narrow(L"strPathexe = " + m_folder.Path() + L"libEasyRTSPClient.dll isExists = 0\r\n"),
    };
    EXPECT_EQ(debugOutput.Messages(), expected);
}

}  // namespace
