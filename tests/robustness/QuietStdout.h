#pragma once
// Sends the standard output to the null device while it lives. The report
// drain prints a line on every tick; thousands of ticks would bury the
// results that the suites print.
class QuietStdout {
public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_nSaved;
};
