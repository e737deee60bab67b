#pragma once
// Collects the debugger-output lines this process sends while the object
// lives (through a vectored handler of the debug-print exception), with the
// timestamp and its space taken off.
#include <string>
#include <vector>

class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    // The messages in the order sent (narrow: the system passes wide lines
    // on in the ANSI code page).
    std::vector<std::string> Messages() const;

private:
    void* m_hHandler;
};
