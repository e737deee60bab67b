#include "tests/robustness/RobustnessSummary.h"

#include <stdio.h>
#include <windows.h>

#include "tests/package/InstallTestSupport.h"

void ReportSummaryLine(const std::string& line) {
    printf("%s\n", line.c_str());
    fflush(stdout);
    char unixPath[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("VE_ROBUST_SUMMARY", unixPath, sizeof(unixPath));
    if (length == 0 || length >= sizeof(unixPath)) return;
    FILE* file = _wfopen(UnixToWinePath(unixPath).c_str(), L"ab");
    if (!file) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    fprintf(file, "%04d-%02d-%02d %02d:%02d:%02d %s\n", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
            now.wSecond, line.c_str());
    fclose(file);
}
