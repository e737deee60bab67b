#include "base/VEThreads.h"

#include <objbase.h>
#include <process.h>
#include <stdlib.h>
#include <x86intrin.h>

#include "base/VEAutoLocker.h"

namespace {
const DWORD kWaitPollMs = 5;
}

bool VEThreads::StartThread() {
    unsigned threadId = 0;
    HANDLE hThread =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &threadId));
    HANDLE hStopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!hThread) {
        if (hStopEvent) CloseHandle(hStopEvent);
        return false;
    }
    const _THREADPARAM record = {hThread, threadId, 1, 0, hStopEvent};
    {
        VEAutoLocker lock(&m_listThreads);
        m_listThreads.AddTail(record);
    }
    ResumeThread(hThread);
    return true;
}

bool VEThreads::IsStopRequested(const _THREADPARAM* param) {
    return WaitForSingleObject(param->hStopEvent, 0) != WAIT_TIMEOUT;
}

int VEThreads::GetThreadCount() {
    VEAutoLocker lock(&m_listThreads);
    return m_listThreads.GetCount();
}

bool VEThreads::AllThreadsEnded() {
    if (GetThreadCount() != 0) return false;
    // A finishing thread still touches the lock's count just after leaving
    // the critical section; the object must outlive that too.
    return m_listThreads.GetRefCount() == 0;
}

bool VEThreads::WaitForAllThreads(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!AllThreadsEnded()) {
        if (timeoutMs != INFINITE && GetTickCount() - start >= timeoutMs) return false;
        Sleep(kWaitPollMs);
    }
    return true;
}

_THREADPARAM VEThreads::CopyRecordOf(DWORD threadId) {
    _THREADPARAM record = {};
    VEAutoLocker lock(&m_listThreads);
    for (auto* node = m_listThreads.GetHeadNode(); node; node = node->pNext) {
        if (node->data.nThreadId == threadId) {
            record = node->data;
            break;
        }
    }
    return record;
}

// Closes the thread's own handles and drops its record.
void VEThreads::RemoveRecordOf(const _THREADPARAM& own) {
    VEAutoLocker lock(&m_listThreads);
    for (auto* node = m_listThreads.GetHeadNode(); node; node = node->pNext) {
        if (node->data.hThread == own.hThread) {
            CloseHandle(own.hStopEvent);
            CloseHandle(own.hThread);
            m_listThreads.RemoveAt(node);
            return;
        }
    }
}

unsigned __stdcall VEThreads::ThreadProc(void* pObject) {
    VEThreads* self = static_cast<VEThreads*>(pObject);
    _THREADPARAM param = self->CopyRecordOf(GetCurrentThreadId());
    CoInitialize(nullptr);
    srand(static_cast<unsigned>(__rdtsc()));
    const unsigned result = self->Run(&param);
    CoUninitialize();
    self->RemoveRecordOf(param);
    return result;
}
