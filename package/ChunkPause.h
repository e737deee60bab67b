#pragma once
// The pause after each chunk, which must last its length and not more: the
// system's sleep wakes a scheduler delay late every time (about 0.1 ms
// under Wine, up to a timer tick on Windows), and thousands of chunks add
// that up. The pause sleeps for its length less the lateness seen so far,
// then yields the processor until the deadline.
#include <windows.h>

class ChunkPause {
public:
    explicit ChunkPause(DWORD milliseconds);

    void Pause();

private:
    LONGLONG Now() const;
    void Delay(LONGLONG ticks);

    typedef LONG(NTAPI* DelayExecutionFn)(BOOLEAN alertable, const LARGE_INTEGER* interval);

    LONGLONG m_llFrequency;        // performance-counter ticks per second
    LONGLONG m_llLength;           // the pause, in ticks
    LONGLONG m_llLateness;         // average lateness of a sleep, in ticks
    LONGLONG m_llMaxCompensation;  // the most the sleep is shortened by
    DelayExecutionFn m_pDelay;     // sleeps with 100 ns resolution; null: Sleep
};
