#pragma once
// What one variant's run amounts to. Acceptable: exactly one failure report
// with a failure code of the engine and its log line (60000, from the
// worker's exception handler, comes without one), or the completion report
// with every file byte-identical. Anything else is a defect: a
// completion with wrong or missing files (silent corruption), a refusal of
// an installer whose changes the reader ignores, a completion of one that
// cannot be valid, reports that are not exactly one final one, a failure
// without a log line, a failure that left anything in the install directory
// (every damage is found before the first file is written), a file outside
// the install directory, or a worker that does not end.
#include <string>

#include "tests/robustness/MutationCatalog.h"
#include "tests/robustness/VariantRun.h"

enum class Outcome {
    kFailedCleanly,
    kInstalledCorrectly,
    kSilentCorruption,
    kWronglyRefused,
    kWronglyAccepted,
    kBadReports,
    kUnloggedFailure,
    kPartialInstall,
    kEscape,
    kHang,
};

struct Verdict {
    Outcome outcome;
    int code;            // the failure code of a failed run
    std::string reason;  // for defects: what was wrong
};

Verdict JudgeVariant(const Mutation& mutation, const VariantRun& run);

bool IsDefect(Outcome outcome);
