#include "tests/package/InstallHarness.h"

namespace {
LONG g_sequenceRuns = 0;
}

int CountingInstallSequence(Installation& installation) {
    InterlockedIncrement(&g_sequenceRuns);
    installation.Report(kReportFinished, nullptr);
    return 0;
}

int InstallSequenceRuns() {
    return static_cast<int>(g_sequenceRuns);
}

InstallHarness::InstallHarness()
    : root(NewTempFolder()),
      installDir(root + L"\\inst\\"),
      packagePath(root + L"\\setup.exe"),
      installation(&CountingInstallSequence) {}

InstallHarness::~InstallHarness() {
    installation.m_fileLog.Close();
    RemoveTree(root);
}

void InstallHarness::WritePackage(const std::string& bytes) {
    WriteBytes(packagePath, bytes);
}

int InstallHarness::Run(HANDLE stopEvent) {
    installation.SetPackagePath(packagePath.c_str());
    installation.SetInstallDir(ToAnsi(installDir).c_str());
    installation.m_pSink = &sink;
    HANDLE event = stopEvent ? stopEvent : CreateEventW(nullptr, TRUE, FALSE, nullptr);
    _THREADPARAM param = {nullptr, GetCurrentThreadId(), 1, 0, event};
    const int result = installation.Install(&param);
    if (!stopEvent) CloseHandle(event);
    return result;
}

std::vector<LogLine> InstallHarness::Log() const {
    return ReadLogLines(installDir + L"installlog.txt");
}

std::vector<LogLine> InstallHarness::RunLog() const {
    const std::vector<LogLine> lines = Log();
    size_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].stamped && lines[i].text == L"Start Uncompress") start = i + 1;
    return std::vector<LogLine>(lines.begin() + start, lines.end());
}
