#pragma once
// Raises the system timer resolution to 1 ms for the life of the object, so
// that the short pauses between chunks last what they ask for instead of a
// whole scheduler tick (about 15.6 ms by default).
class TimerResolution {
public:
    TimerResolution();
    ~TimerResolution();

    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;

    // Whether the resolution was raised (and will be restored).
    bool IsRaised() const { return m_bRaised; }

private:
    bool m_bRaised;
};
