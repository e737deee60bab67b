#pragma once
// A re-entrant lock over a platform critical section. It counts the holds
// that are current (a thread that takes it twice counts twice) and reports on
// destruction when it is still held.
#include <windows.h>

class VELocker {
public:
    VELocker();
    virtual ~VELocker();

    VELocker(const VELocker&) = delete;
    VELocker& operator=(const VELocker&) = delete;

    // Enters the critical section (waiting for another holder), then counts.
    void Lock();
    // Leaves the critical section, then uncounts.
    void Unlock();

    // Holds that are current; a diagnostic count that may briefly read high.
    LONG GetRefCount() const { return m_ref; }

    CRITICAL_SECTION m_cs;
    volatile LONG m_ref;
    char m_name[30];  // shown by the destructor's message; never set here
};
