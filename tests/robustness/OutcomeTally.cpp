#include "tests/robustness/OutcomeTally.h"

namespace {

const size_t kMaxDefectDetails = 25;

std::string Counted(int count, const char* what) {
    return std::to_string(count) + " " + what;
}

}  // namespace

void OutcomeTally::Add(int number, const Mutation& mutation, const Verdict& verdict, DWORD elapsedMs) {
    ++m_nTotal;
    ++m_outcomes[verdict.outcome];
    KindCounts& kind = m_kinds[mutation.kind];
    ++kind.run;
    if (verdict.outcome == Outcome::kFailedCleanly) {
        ++m_codes[verdict.code];
        ++kind.failed;
    }
    if (verdict.outcome == Outcome::kInstalledCorrectly) ++kind.installed;
    if (IsDefect(verdict.outcome) && m_defectDetails.size() < kMaxDefectDetails)
        m_defectDetails.push_back("variant " + std::to_string(number) + " [" + mutation.kind + "] " + mutation.detail +
                                  " => " + verdict.reason);
    if (elapsedMs >= m_dwSlowestMs) {
        m_dwSlowestMs = elapsedMs;
        m_nSlowestNumber = number;
    }
}

int OutcomeTally::Count(Outcome outcome) const {
    const auto found = m_outcomes.find(outcome);
    return found == m_outcomes.end() ? 0 : found->second;
}

int OutcomeTally::Defects() const {
    return m_nTotal - Count(Outcome::kFailedCleanly) - Count(Outcome::kInstalledCorrectly);
}

std::string OutcomeTally::Summary() const {
    std::string codes;
    for (const auto& code : m_codes)
        codes += (codes.empty() ? "" : ", ") + std::to_string(code.first) + ": " + std::to_string(code.second);
    return "mutations: " + Counted(m_nTotal, "run") + ", " + Counted(Count(Outcome::kFailedCleanly), "failed cleanly") +
           " (" + codes + "), " + Counted(Count(Outcome::kInstalledCorrectly), "installed correctly") + ", " +
           Counted(Count(Outcome::kSilentCorruption), "silent corruption") + ", " +
           Counted(Count(Outcome::kWronglyRefused), "wrongly refused") + ", " +
           Counted(Count(Outcome::kWronglyAccepted), "wrongly accepted") + ", " +
           Counted(Count(Outcome::kBadReports), "bad report sequences") + ", " +
           Counted(Count(Outcome::kUnloggedFailure), "unlogged failures") + ", " +
           Counted(Count(Outcome::kPartialInstall), "partial installations") + ", " +
           Counted(Count(Outcome::kEscape), "escapes") + ", " + Counted(Count(Outcome::kHang), "hangs");
}

std::string OutcomeTally::KindsLine() const {
    std::string line = "mutation kinds (run/failed/installed):";
    for (const auto& kind : m_kinds)
        line += " " + kind.first + " " + std::to_string(kind.second.run) + "/" + std::to_string(kind.second.failed) +
                "/" + std::to_string(kind.second.installed) + ";";
    return line;
}
