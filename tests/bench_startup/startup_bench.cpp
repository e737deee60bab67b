// Measures the time from starting a program to its dialog being visible,
// several times, and prints the median in milliseconds.
//
//   startup_bench PROGRAM RUNS
#include <windows.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../gui/InstallerRun.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        fputs("usage: startup_bench PROGRAM RUNS\n", stderr);
        return 2;
    }
    const int runs = _wtoi(argv[2]);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, shown;
        QueryPerformanceCounter(&start);
        InstallerRun run;
        if (!run.Start(argv[1]) || !run.WaitForDialog(30000)) {
            fputs("the dialog did not appear\n", stderr);
            return 1;
        }
        QueryPerformanceCounter(&shown);
        times.push_back(1000.0 * (shown.QuadPart - start.QuadPart) / frequency.QuadPart);
        run.PostCommand(IDCANCEL);
        run.WaitForExit(20000);
    }
    std::sort(times.begin(), times.end());
    printf("%.1f\n", times[times.size() / 2]);
    return 0;
}
