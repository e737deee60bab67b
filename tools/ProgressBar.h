#pragma once
// A one-line progress bar redrawn in place ("\r") on a terminal.
#include <chrono>
#include <cstdint>
#include <ostream>

namespace vepack {

class ProgressBar {
public:
    explicit ProgressBar(std::ostream& out) : m_out(out) {}
    ~ProgressBar() { Finish(); }

    // Redraws at most ten times a second, and only after the work has run
    // for a moment, so short packs print nothing.
    void Update(std::uint64_t done, std::uint64_t total);
    // Clears the bar's line if one was drawn.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& m_out;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDraw;
    bool m_bDrawn = false;
};

}  // namespace vepack
