// The stub's static imports are bound by the loader before any code of the
// installer runs, so before it can restrict the library search: each must be
// a library that Windows never looks for beside the program, and so must
// every library those import in turn. Only kernel32 and msvcrt are: the
// system's other libraries (user32 and gdi32 among them) import libraries
// that are not known DLLs, on Windows or under Wine. Everything else the
// stub needs is delay-loaded from the system directory.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/package/InstallTestSupport.h"
#include "tests/release/PeImports.h"
#include "tests/release/ReleaseInstallers.h"

namespace {

// Known DLLs of Windows 7 and later (the session manager's KnownDLLs list):
// the loader maps them from the system's own copies whatever the search
// order, so a file of the same name beside the installer is never opened.
// ntdll is loaded into every process before the program itself.
const char* const kAlwaysFromTheSystem[] = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll",
    "msvcrt.dll",   "shlwapi.dll", "comdlg32.dll", "rpcrt4.dll", "psapi.dll", "ntdll.dll",
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(tolower(c)); });
    return text;
}

bool AlwaysFromTheSystem(const std::string& library) {
    for (const char* name : kAlwaysFromTheSystem)
        if (Lower(library) == name) return true;
    return false;
}

std::set<std::string> LowerSet(const std::vector<std::string>& names) {
    std::set<std::string> lower;
    for (const std::string& name : names) lower.insert(Lower(name));
    return lower;
}

// The "DLL Name:" lines of objdump's listing, recorded by the preparation.
std::vector<std::string> ObjdumpImports() {
    std::vector<std::string> names;
    const std::string listing = RecordedOutput("stub-imports");
    const std::string label = "DLL Name: ";
    for (size_t at = listing.find(label); at != std::string::npos; at = listing.find(label, at)) {
        at += label.size();
        const size_t end = listing.find_first_of("\r\n", at);
        names.push_back(listing.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return names;
}

const std::wstring kStub = UnixToWinePath(VE_STUB_PATH);

}  // namespace

TEST(StubImports, AreOnlyLibrariesWindowsLoadsFromItsOwnDirectory) {
    const std::vector<std::string> imports = StaticImportsOf(kStub);
    ASSERT_FALSE(imports.empty()) << "no import table read from the stub";
    // the table was read, not guessed: the stub cannot run without kernel32
    EXPECT_EQ(1u, LowerSet(imports).count("kernel32.dll"));
    for (const std::string& library : imports) EXPECT_TRUE(AlwaysFromTheSystem(library)) << library;
}

TEST(StubImports, AreKernel32AndMsvcrtOnly) {
    const std::set<std::string> expected = {"kernel32.dll", "msvcrt.dll"};
    EXPECT_EQ(expected, LowerSet(StaticImportsOf(kStub)));
}

TEST(StubImports, AgreeWithObjdumpsListing) {
    ASSERT_TRUE(InstallersWerePrepared()) << "no preparation: build the host tree's vepack first";
    const std::vector<std::string> listed = ObjdumpImports();
    ASSERT_FALSE(listed.empty()) << RecordedOutput("stub-imports");
    EXPECT_EQ(LowerSet(listed), LowerSet(StaticImportsOf(kStub)));
}
