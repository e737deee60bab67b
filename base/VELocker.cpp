#include "base/VELocker.h"

#include <string.h>

#include "base/VEConsole.h"

namespace {
const DWORD kSpinCount = 4000;
}

VELocker::VELocker() : m_ref(0) {
    memset(m_name, 0, sizeof(m_name));
    InitializeCriticalSectionAndSpinCount(&m_cs, kSpinCount);
}

VELocker::~VELocker() {
    DeleteCriticalSection(&m_cs);
    if (m_ref != 0) StdoutPrintA("~VELocker m_ref=%d name=%s\r\n", static_cast<int>(m_ref), m_name);
}

void VELocker::Lock() {
    EnterCriticalSection(&m_cs);
    InterlockedIncrement(&m_ref);
}

void VELocker::Unlock() {
    LeaveCriticalSection(&m_cs);
    InterlockedDecrement(&m_ref);
}
