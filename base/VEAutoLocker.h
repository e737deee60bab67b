#pragma once
// Holds a VELocker from construction until Unlock() or destruction.
#include "base/VELocker.h"

class VEAutoLocker {
public:
    // A null lock holds nothing.
    explicit VEAutoLocker(VELocker* pLocker);
    virtual ~VEAutoLocker();

    VEAutoLocker(const VEAutoLocker&) = delete;
    VEAutoLocker& operator=(const VEAutoLocker&) = delete;

    // Releases the lock once; later calls do nothing.
    void Unlock();

    VELocker* m_pLocker;
    int m_bLocked;
};
