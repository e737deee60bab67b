#include "tests/package/InstallSequenceSeam.h"

#include <windows.h>

#include "package/InstallSequence.h"

namespace {
LONG g_runs = 0;
}

int InstallSequenceRuns() {
    return static_cast<int>(g_runs);
}

int RunInstallSequence(Installation& installation) {
    InterlockedIncrement(&g_runs);
    installation.Report(kReportFinished, nullptr);
    return 0;
}
