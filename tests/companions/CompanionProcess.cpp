/*
 * Starts a program with its path quoted ahead of the arguments, and RunProgram waits for it with a
 * time limit, keeping the exit code only when the process ended.
 */
#include "tests/companions/CompanionProcess.h"

#include <vector>

HANDLE StartProgram(const std::wstring& path, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // CreateProcessW may write into the command line it gets, so it receives a writable,
    // null-terminated copy rather than the string's own buffer.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(path.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

ProgramOutcome RunProgram(const std::wstring& path, const std::wstring& arguments, DWORD timeoutMs) {
    ProgramOutcome outcome;
    HANDLE process = StartProgram(path, arguments);
    if (!process) return outcome;
    outcome.started = true;
    outcome.ended = WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
    if (outcome.ended) GetExitCodeProcess(process, &outcome.exitCode);
    CloseHandle(process);
    return outcome;
}
