#pragma once
// The closing lines of the random suites: printed to the standard output (so
// that ctest -V and --output-on-failure show them) and appended to the file
// that VE_ROBUST_SUMMARY names (a Unix path in the build tree), which
// outlives the run for whoever reads the results afterwards.
#include <string>

void ReportSummaryLine(const std::string& line);
