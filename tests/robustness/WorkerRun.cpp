#include "tests/robustness/WorkerRun.h"

#include "package/ProgressDrain.h"
#include "tests/robustness/QuietStdout.h"

bool RunWorkerAndDrain(WorkerSandbox& box, DrainRecorder& recorder, DWORD timeoutMs, DWORD& elapsedMs) {
    Installation& installation = box.harness.installation;
    installation.SetPackagePath(box.harness.packagePath.c_str());
    installation.SetInstallDir(ToAnsi(box.harness.installDir).c_str());
    installation.m_pSink = &box.sink;
    const DWORD start = GetTickCount();
    if (!installation.StartThread() || !installation.WaitForAllThreads(timeoutMs)) return false;
    elapsedMs = GetTickCount() - start;
    ProgressDrain drain(recorder);
    const QuietStdout quiet;
    drain.Tick(box.queue);
    return true;
}
