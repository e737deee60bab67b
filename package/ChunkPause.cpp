#include "package/ChunkPause.h"

namespace {

// A lateness beyond this is a coarse timer, not a scheduler delay; making
// up for it would mean yielding for long stretches.
const LONGLONG kMaxCompensationUs = 250;
// The average follows new samples with this weight (1/8).
const int kLatenessWeightShift = 3;
const LONGLONG kHundredNsPerSecond = 10000000;

}  // namespace

ChunkPause::ChunkPause(DWORD milliseconds) : m_llLateness(0), m_pDelay(nullptr) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    m_llFrequency = frequency.QuadPart;
    m_llLength = m_llFrequency * milliseconds / 1000;
    m_llMaxCompensation = m_llFrequency * kMaxCompensationUs / 1000000;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll) m_pDelay = reinterpret_cast<DelayExecutionFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "NtDelayExecution")));
}

LONGLONG ChunkPause::Now() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void ChunkPause::Delay(LONGLONG ticks) {
    if (!m_pDelay) {
        Sleep(static_cast<DWORD>(ticks * 1000 / m_llFrequency));
        return;
    }
    LARGE_INTEGER interval;
    interval.QuadPart = -(ticks * kHundredNsPerSecond / m_llFrequency);  // negative: relative
    m_pDelay(FALSE, &interval);
}

void ChunkPause::Pause() {
    const LONGLONG start = Now();
    const LONGLONG deadline = start + m_llLength;
    const LONGLONG request = m_llLength - m_llLateness;
    Delay(request);
    const LONGLONG woke = Now();
    LONGLONG lateness = woke - start - request;
    if (lateness < 0) lateness = 0;
    m_llLateness += (lateness - m_llLateness) >> kLatenessWeightShift;
    if (m_llLateness > m_llMaxCompensation) m_llLateness = m_llMaxCompensation;
    while (Now() < deadline) SwitchToThread();
}
