#include "package/InstallSequence.h"

int RunInstallSequence(Installation& installation) {
    installation.Report(kReportFinished, nullptr);
    return 0;
}
