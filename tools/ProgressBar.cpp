#include "tools/ProgressBar.h"

#include <cstdio>
#include <string>

namespace vepack {

namespace {

constexpr auto kFirstDrawAfter = std::chrono::milliseconds(300);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

}  // namespace

void ProgressBar::Update(std::uint64_t done, std::uint64_t total) {
    const Clock::time_point now = Clock::now();
    if (now - m_start < kFirstDrawAfter || (m_bDrawn && now - m_lastDraw < kRedrawInterval)) return;
    m_lastDraw = now;
    const double fraction = total ? double(done) / double(total) : 1.0;
    const int filled = int(fraction * kBarWidth);
    char numbers[64];
    std::snprintf(numbers, sizeof(numbers), "] %3d%%  %.1f / %.1f MiB", int(fraction * 100),
                  double(done) / 1048576.0, double(total) / 1048576.0);
    m_out << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << numbers << std::flush;
    m_bDrawn = true;
}

void ProgressBar::Finish() {
    if (!m_bDrawn) return;
    m_out << "\r" << std::string(kBarWidth + 40, ' ') << "\r" << std::flush;
    m_bDrawn = false;
}

}  // namespace vepack
