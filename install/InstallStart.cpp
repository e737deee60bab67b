#include "install/InstallStart.h"

#include "actions/CompanionService.h"

bool BeginInstallation(Installation& installation, IInstallSink* sink, const char* ansiDir) {
    installation.SetInstallDir(ansiDir);
    installation.m_pSink = sink;
    // Blocks this thread until the earlier service program has gone (bounded).
    UnregOldService(installation);
    return installation.StartThread();
}
