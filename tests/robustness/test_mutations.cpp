// The mutation suite: damaged variants of one valid installer (flipped bytes
// in chunks, chunk headers, the index block, the trailer, the configuration
// text and the stub; truncations and extensions; random trailer values;
// index texts with hostile numbers, section names and entry paths), each run
// through the extraction engine on its worker thread with reports through
// the queue and the drain. Every variant must end with exactly one failure
// report and its log line, or with a correct installation; never a
// completion with wrong files, a crash, a hang or a file outside the install
// directory. The outcome counts are printed and appended to the file that
// VE_ROBUST_SUMMARY names.
//
// Size and seed: 2400 variants from a fixed seed by default (about a
// minute). On demand, within the test's limit of 30 minutes:
//   VE_MUTATIONS=20000 ctest -R test_mutations -V
// or, without a limit, the executable through the Wine wrapper:
//   export VE_MUTATIONS=100000 VE_BUILD_DIR=build/win
//   cmake/wine-run.sh build/win/tests/robustness/test_mutations.exe
// and VE_FUZZ_SEED=<n> for other variants. A defect names its variant
// number; VE_MUTATION_ONLY=<number> (with the same seed) runs that variant
// alone and prints its reports and log lines.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "tests/package/InstallTestSupport.h"
#include "tests/robustness/BaseInstaller.h"
#include "tests/robustness/FuzzSettings.h"
#include "tests/robustness/MutationCatalog.h"
#include "tests/robustness/MutationVerdict.h"
#include "tests/robustness/OutcomeTally.h"
#include "tests/robustness/RobustnessSummary.h"
#include "tests/robustness/Utf8Text.h"
#include "tests/robustness/VariantRun.h"

namespace {

const int kDefaultMutations = 2400;
const uint32_t kDefaultSeed = 20240611;
// Generous: a variant takes tens of milliseconds; a loaded machine may
// stretch that, a hang never ends.
const DWORD kVariantTimeoutMs = 30000;
// After this many hangs the rest would only add their time limits.
const int kMaxHangs = 3;

class MutationSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { base = new BaseInstaller(MakeBaseInstaller()); }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }
    void SetUp() override {
        ProductConfig.m_nLanguage = kLanguageEnglish;
        // Leftovers of an earlier run would count as escapes of this one.
        for (const std::wstring& probe : EscapeProbes()) {
            DeleteFileW(probe.c_str());
            RemoveTree(probe);
            ASSERT_EQ(GetFileAttributesW(probe.c_str()), INVALID_FILE_ATTRIBUTES) << ToAnsi(probe);
        }
    }

    static BaseInstaller* base;
};

BaseInstaller* MutationSuite::base = nullptr;

TEST_F(MutationSuite, PristineInstallerInstallsEveryFile) {
    const Mutation pristine = {"pristine", "", base->bytes, Expectation::kMustInstall, base->files};
    const VariantRun run = RunVariant(pristine.bytes, base->files, kVariantTimeoutMs);
    const Verdict verdict = JudgeVariant(pristine, run);
    EXPECT_EQ(verdict.outcome, Outcome::kInstalledCorrectly) << verdict.reason;
    EXPECT_EQ(run.drain.Count(DrainEvent::kFinished), 1);
    EXPECT_EQ(run.drain.Count(DrainEvent::kTotals), 1);
    ASSERT_FALSE(run.drain.events.empty());
    EXPECT_EQ(run.drain.events[run.drain.events.size() - 2].value, 100) << "the bar reaches 100 before the end";
}

void PrintRun(const Mutation& mutation, const VariantRun& run, const Verdict& verdict) {
    printf("[%s] %s\n", mutation.kind.c_str(), mutation.detail.c_str());
    for (const DrainEvent& event : run.drain.events)
        printf("  drain event %d value %d text %s\n", static_cast<int>(event.kind), event.value,
               Utf8(event.text).c_str());
    printf("  last log line: %s\n  tree: %s\n  verdict %d: %s\n", Utf8(run.lastLogLine).c_str(),
           run.treeMatches ? "as expected" : run.treeDifference.c_str(), static_cast<int>(verdict.outcome),
           verdict.reason.c_str());
}

TEST_F(MutationSuite, EveryVariantFailsCleanlyOrInstallsCorrectly) {
    const int only = FuzzCount("VE_MUTATION_ONLY", -1);
    const int first = only >= 0 ? only : 0;
    const int count = only >= 0 ? 1 : FuzzCount("VE_MUTATIONS", kDefaultMutations);
    const uint32_t seed = FuzzSeed(kDefaultSeed);
    OutcomeTally tally;
    const DWORD start = GetTickCount();
    for (int number = first; number < first + count && tally.Count(Outcome::kHang) < kMaxHangs; ++number) {
        const Mutation mutation = MakeMutation(*base, seed, number);
        const VariantRun run = RunVariant(mutation.bytes, mutation.expected, kVariantTimeoutMs);
        const Verdict verdict = JudgeVariant(mutation, run);
        tally.Add(number, mutation, verdict, run.elapsedMs);
        if (only >= 0) PrintRun(mutation, run, verdict);
    }
    const double seconds = (GetTickCount() - start) / 1000.0;

    char timing[160];
    snprintf(timing, sizeof(timing), "; seed %u, %.1f s, slowest variant %lu ms (variant %d)", seed, seconds,
             static_cast<unsigned long>(tally.SlowestMs()), tally.SlowestNumber());
    ReportSummaryLine(tally.Summary() + timing);
    ReportSummaryLine(tally.KindsLine());
    for (const std::string& detail : tally.DefectDetails()) printf("defect: %s\n", detail.c_str());

    EXPECT_EQ(tally.Total(), count);
    EXPECT_EQ(tally.Defects(), 0);
    // Both endings occur, or the suite did not test what it claims to.
    EXPECT_GT(tally.Count(Outcome::kFailedCleanly), 0);
    EXPECT_GT(tally.Count(Outcome::kInstalledCorrectly), 0);
}

}  // namespace
