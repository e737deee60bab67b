#include "package/TimerResolution.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
const UINT kResolutionMs = 1;
}

TimerResolution::TimerResolution() : m_bRaised(timeBeginPeriod(kResolutionMs) == TIMERR_NOERROR) {}

TimerResolution::~TimerResolution() {
    if (m_bRaised) timeEndPeriod(kResolutionMs);
}
