#include "base/VEAutoLocker.h"

VEAutoLocker::VEAutoLocker(VELocker* pLocker) : m_pLocker(pLocker), m_bLocked(0) {
    if (m_pLocker) {
        m_pLocker->Lock();
        m_bLocked = 1;
    }
}

VEAutoLocker::~VEAutoLocker() { Unlock(); }

void VEAutoLocker::Unlock() {
    if (m_pLocker && m_bLocked == 1) {
        m_pLocker->Unlock();
        m_pLocker = nullptr;
        m_bLocked = 0;
    }
}
