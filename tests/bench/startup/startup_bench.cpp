// Measures the time from starting a program to its dialog being visible, for
// several programs side by side in one run: each round starts every program
// once, in turn, so that they share the machine's state (caches, wineserver,
// load of the other users). A warm-up round is not counted. The dialog is
// looked for every 5 ms, so each figure is within 5 ms of the moment the
// dialog became visible. Prints one line per program:
//   <median ms> <fastest ms> <program>
//
//   startup_bench RUNS PROGRAM...
#include <windows.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gui/InstallerRun.h"

namespace {

const DWORD kPollMs = 5;
const DWORD kDialogTimeoutMs = 30000;
const DWORD kExitTimeoutMs = 20000;

class Clock {
public:
    Clock() { QueryPerformanceFrequency(&m_frequency); }
    LARGE_INTEGER Now() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now;
    }
    double MsSince(LARGE_INTEGER start) const {
        return 1000.0 * (Now().QuadPart - start.QuadPart) / m_frequency.QuadPart;
    }

private:
    LARGE_INTEGER m_frequency;
};

// One start of `program`: milliseconds to its visible dialog, or a negative
// value when it showed none. The dialog is cancelled and the process ended
// before the next start (the installer allows one running copy).
double TimeToDialog(const Clock& clock, const std::wstring& program) {
    const LARGE_INTEGER start = clock.Now();
    InstallerRun run;
    if (!run.Start(program)) return -1.0;
    HWND dialog = nullptr;
    while (!(dialog = FindProcessDialog(run.ProcessId()))) {
        if (clock.MsSince(start) > kDialogTimeoutMs || !run.IsRunning()) return -1.0;
        Sleep(kPollMs);
    }
    const double shown = clock.MsSince(start);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    run.WaitForExit(kExitTimeoutMs);
    return shown;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || _wtoi(argv[1]) < 1) {
        fputs("usage: startup_bench RUNS PROGRAM...\n", stderr);
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    const int programs = argc - 2;
    // Sleep's granularity is the system timer's (15.6 ms unless asked).
    timeBeginPeriod(1);
    const Clock clock;
    std::vector<std::vector<double>> times(programs);
    for (int round = 0; round <= runs; ++round) {
        for (int p = 0; p < programs; ++p) {
            const double ms = TimeToDialog(clock, argv[2 + p]);
            if (ms < 0) {
                fprintf(stderr, "no dialog from %ls\n", argv[2 + p]);
                return 1;
            }
            if (round > 0) times[p].push_back(ms);
        }
    }
    timeEndPeriod(1);
    for (int p = 0; p < programs; ++p)
        printf("%.1f %.1f %ls\n", Median(times[p]), *std::min_element(times[p].begin(), times[p].end()), argv[2 + p]);
    return 0;
}
