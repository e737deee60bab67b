#include "tests/robustness/VariantRun.h"

#include <map>

#include "tests/package/InstallHarness.h"
#include "tests/robustness/FolderSnapshot.h"
#include "tests/robustness/Utf8Text.h"
#include "tests/robustness/WorkerRun.h"

namespace {

const wchar_t kInstallParents[] = L"d1\\d2\\d3\\";
const wchar_t kInstallFolder[] = L"d1\\d2\\d3\\inst\\";
const wchar_t kLogName[] = L"installlog.txt";

bool IsAllowedEntry(const std::wstring& entry) {
    if (entry == L"setup.exe") return true;
    const std::wstring folder = kInstallFolder;
    if (entry.compare(0, folder.size(), folder) == 0) return true;
    // The folders above the install directory.
    const std::wstring parents = kInstallParents;
    return parents.compare(0, entry.size(), entry) == 0 && entry.back() == L'\\';
}

std::vector<std::wstring> FindEscapes(const std::wstring& root) {
    std::vector<std::wstring> escapes;
    for (const std::wstring& entry : ListEntries(root))
        if (!IsAllowedEntry(entry)) escapes.push_back(entry);
    for (const std::wstring& probe : EscapeProbes())
        if (GetFileAttributesW(probe.c_str()) != INVALID_FILE_ATTRIBUTES) escapes.push_back(probe);
    return escapes;
}

bool CompareTree(const std::wstring& installDir, const std::vector<TestFile>& expected, std::string& difference) {
    std::map<std::wstring, const TestFile*> wanted;
    for (const TestFile& file : expected) wanted[file.relativePath + file.fileName] = &file;
    for (const std::wstring& path : ListFiles(installDir)) {
        if (path == kLogName) continue;
        const auto found = wanted.find(path);
        if (found == wanted.end()) {
            difference = "unexpected file " + Utf8(path);
            return false;
        }
        if (ReadBytes(installDir + path) != found->second->content) {
            difference = "content differs: " + Utf8(path);
            return false;
        }
        wanted.erase(found);
    }
    if (!wanted.empty()) {
        difference = "missing file " + Utf8(wanted.begin()->first);
        return false;
    }
    return true;
}

void ReadLog(const InstallHarness& harness, VariantRun& run) {
    const std::vector<LogLine> lines = harness.RunLog();
    run.logged = !lines.empty();
    if (run.logged) run.lastLogLine = lines.back().text;
}

}  // namespace

std::vector<std::wstring> EscapeProbes() {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return {L"C:\\vemut_escape", L"C:\\vemut_escape.bin", L"Z:\\vemut_escape", L"Z:\\vemut_escape.bin",
            std::wstring(windows) + L"\\zq3100Printer.ini"};
}

VariantRun RunVariant(const std::string& installer, const std::vector<TestFile>& expected, DWORD timeoutMs) {
    VariantRun run;
    WorkerSandbox* box = new WorkerSandbox;
    InstallHarness& harness = box->harness;
    harness.installDir = harness.root + L"\\" + kInstallFolder;
    harness.WritePackage(installer);
    if (!RunWorkerAndDrain(*box, run.drain, timeoutMs, run.elapsedMs)) {
        run.hung = true;
        return run;  // the sandbox stays: its worker may still be running
    }
    harness.installation.m_fileLog.Close();
    ReadLog(harness, run);
    run.treeMatches = CompareTree(harness.installDir, expected, run.treeDifference);
    run.escapes = FindEscapes(harness.root);
    for (const std::wstring& entry : ListEntries(harness.installDir))
        if (entry != L"installlog.txt") run.leftovers.push_back(entry);
    delete box;
    return run;
}
