#pragma once
// Runs one installer of the mutation suite through the extraction engine as
// the dialog does (WorkerRun.h) and collects what it left: the reports as
// the drain saw them, the install log, the install directory's files and
// anything outside it. The install directory lies three folders deep in a
// private sandbox, so that an entry escaping by up to three ".." lands
// inside the sandbox, where the run looks for it.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/package/TestPackageWriter.h"
#include "tests/robustness/DrainRecorder.h"

struct VariantRun {
    bool hung = false;       // the worker did not end within the time limit
    DWORD elapsedMs = 0;     // from the worker's start to its end
    DrainRecorder drain;     // what the dialog would have done, in order
    bool logged = false;     // the install log has a line after "Start Uncompress"
    std::wstring lastLogLine;
    // The install directory (install log aside) holds exactly `expected`,
    // byte for byte; otherwise the first difference.
    bool treeMatches = false;
    std::string treeDifference;
    // Anything created outside the install directory.
    std::vector<std::wstring> escapes;
    // What the install directory holds besides the install log.
    std::vector<std::wstring> leftovers;
};

// `expected`: what a completion must leave in the install directory.
VariantRun RunVariant(const std::string& installer, const std::vector<TestFile>& expected, DWORD timeoutMs);

// Places outside the sandbox that an absolute entry path of the mutation
// suite would reach, and the printer settings file, which only an entry of
// that exact name writes (none of the suite's has it); none may exist after
// a run.
std::vector<std::wstring> EscapeProbes();
