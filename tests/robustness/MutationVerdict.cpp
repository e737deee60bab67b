#include "tests/robustness/MutationVerdict.h"

#include "package/InstallSink.h"
#include "tests/robustness/Utf8Text.h"

namespace {

bool IsEngineFailureCode(int code) {
    switch (code) {
    case kReportException:
    case kReportOpenTargetFailed:
    case kReportIndexOrLength:
    case kReportDecompressFailed:
    case kReportReadFailed:
    case kReportCreateDirectoryFailed:
        return true;
    default:
        return false;
    }
}

std::string DescribeEvents(const DrainRecorder& drain) {
    std::string text;
    for (const DrainEvent& event : drain.events) {
        switch (event.kind) {
        case DrainEvent::kFinished: text += "finished; "; break;
        case DrainEvent::kFailed: text += "failed " + std::to_string(event.value) + "; "; break;
        case DrainEvent::kCloseReallowed: text += "close re-allowed; "; break;
        default: break;
        }
    }
    return text.empty() ? "no final report" : text;
}

}  // namespace

bool IsDefect(Outcome outcome) {
    return outcome != Outcome::kFailedCleanly && outcome != Outcome::kInstalledCorrectly;
}

Verdict JudgeVariant(const Mutation& mutation, const VariantRun& run) {
    if (run.hung) return {Outcome::kHang, 0, "the worker did not end within the time limit"};
    if (!run.escapes.empty())
        return {Outcome::kEscape, 0, "created outside the install directory: " + Utf8(run.escapes[0])};
    const std::vector<DrainEvent> transitions = run.drain.Transitions();
    if (transitions.size() != 1 || run.drain.Count(DrainEvent::kCloseReallowed) > 0 ||
        run.drain.AnythingAfterTheFirstTransition())
        return {Outcome::kBadReports, 0, DescribeEvents(run.drain)};
    const DrainEvent& end = transitions[0];
    if (end.kind == DrainEvent::kFailed) {
        if (!IsEngineFailureCode(end.value))
            return {Outcome::kBadReports, end.value, "failure code " + std::to_string(end.value)};
        // The worker's exception handler reports without a log line.
        if (!run.logged && end.value != kReportException)
            return {Outcome::kUnloggedFailure, end.value, "no log line after Start Uncompress"};
        if (!run.leftovers.empty())
            return {Outcome::kPartialInstall, end.value,
                    "failed " + std::to_string(end.value) + " but left " + Utf8(run.leftovers[0])};
        if (mutation.expect == Expectation::kMustInstall)
            return {Outcome::kWronglyRefused, end.value,
                    "failed " + std::to_string(end.value) + ": " + Utf8(run.lastLogLine)};
        return {Outcome::kFailedCleanly, end.value, ""};
    }
    if (!run.treeMatches) return {Outcome::kSilentCorruption, 0, "completion, but " + run.treeDifference};
    if (mutation.expect == Expectation::kMustFail) return {Outcome::kWronglyAccepted, 0, "completion"};
    return {Outcome::kInstalledCorrectly, 0, ""};
}
