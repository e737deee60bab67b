#pragma once
// One installation as the dialog runs it: the Installation's own worker
// thread (the install sequence replaced by the test seam, which only sends
// the completion report), reports serialized into a ProgressQueue, and one
// drain tick that decodes every queued report for a recorder.
#include <windows.h>

#include "package/ProgressQueue.h"
#include "tests/package/InstallHarness.h"
#include "tests/robustness/DrainRecorder.h"
#include "tests/robustness/QueueSink.h"

// Everything a run touches; it must stay alive (be leaked) when the worker
// does not end.
struct WorkerSandbox {
    InstallHarness harness;
    ProgressQueue queue;
    QueueSink sink{queue};
};

// Installs harness.packagePath into harness.installDir: hands the directory
// over, starts the worker, waits at most `timeoutMs` for it to end, then
// drains (standard output quiet). False when the worker did not end in time
// or did not start; nothing is drained then. `elapsedMs` receives the
// worker's time.
bool RunWorkerAndDrain(WorkerSandbox& box, DrainRecorder& recorder, DWORD timeoutMs, DWORD& elapsedMs);
