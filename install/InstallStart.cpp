#include "install/InstallStart.h"

#include "actions/CompanionService.h"
#include "base/LangStrings.h"
#include "base/VEInstallLog.h"

bool BeginInstallation(Installation& installation, IInstallSink* sink, const char* ansiDir) {
    if (!ansiDir) return false;
    const VEStringW dir(ansiDir);
    // Before the log is opened or anything else is touched: the other
    // installer owns this directory until it ends.
    if (!installation.ClaimInstallDir(dir)) {
        AppendToExistingInstallLog(dir, LangText(kIdsDirectoryBusy) + L" " + dir);
        return false;
    }
    installation.SetInstallDir(ansiDir);
    installation.m_pSink = sink;
    // Blocks this thread until the earlier service program has gone (bounded).
    UnregOldService(installation);
    return installation.StartThread();
}
