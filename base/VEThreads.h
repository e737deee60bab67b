#pragma once
// Base of an object that runs work on threads of its own. A subclass supplies
// the thread body, Run. StartThread starts one more thread running it, and
// the object keeps one _THREADPARAM record per running thread; the body gets
// its own copy of that record and can test the stop event between units of
// work. The object neither stops nor awaits its threads when destroyed: its
// owner keeps it alive until they have ended (WaitForAllThreads).
#include <windows.h>

#include "base/VELckList.h"

struct _THREADPARAM {
    HANDLE hThread;     // from _beginthreadex
    UINT nThreadId;
    int nTask;          // StartThread sets 1
    int nTaskArg;       // StartThread sets 0
    HANDLE hStopEvent;  // manual-reset, created unsignalled
};

class VEThreads {
public:
    VEThreads() {}

    VEThreads(const VEThreads&) = delete;
    VEThreads& operator=(const VEThreads&) = delete;

    // Starts one more thread running Run. False when it cannot be created;
    // then no record is kept and no body runs.
    bool StartThread();

    // True when the record's stop event is signalled or cannot be waited on
    // (a null or closed handle). Never waits.
    static bool IsStopRequested(const _THREADPARAM* param);

    // Threads started and not yet finished.
    int GetThreadCount();

    // Polls until every thread of this object has removed its record and let
    // go of the list's lock, or until the time-out (INFINITE waits for ever).
    // True when all have ended: the object may then be destroyed.
    bool WaitForAllThreads(DWORD timeoutMs);

protected:
    // Only owners of the concrete subclass destroy it; no thread is stopped
    // or awaited, and no handle is closed.
    ~VEThreads() {}

    // The thread body. `param` is the calling thread's copy of its record,
    // valid for the whole run. The result becomes the thread's exit code.
    virtual unsigned Run(_THREADPARAM* param) = 0;

    // What the runtime runs on a new thread; `pObject` is the VEThreads.
    static unsigned __stdcall ThreadProc(void* pObject);

    VELckList<_THREADPARAM, const _THREADPARAM&> m_listThreads;

private:
    _THREADPARAM CopyRecordOf(DWORD threadId);
    void RemoveRecordOf(const _THREADPARAM& own);
    bool AllThreadsEnded();
};
