// Random records for the report drain: random bytes, valid report records
// with flipped or cut bytes, and records whose length field claims more than
// a record can hold (with only a few bytes behind it). On every tick the
// drain must take them all, never throw, drop each record that is not a
// whole report with its debugger-output line, and turn each whole one into
// exactly the dialog step its code and text call for; the percent stays
// within 0 to 100.
//
// 4000 ticks from a fixed seed by default; VE_FUZZ_INPUTS=<n> and
// VE_FUZZ_SEED=<s> ask for more or other ones.
#include <gtest/gtest.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "base/VEAutoLocker.h"
#include "package/InstallSink.h"
#include "package/MsgInfo.h"
#include "package/ProgressDrain.h"
#include "package/ProgressQueue.h"
#include "tests/actions/DebugOutputCapture.h"
#include "tests/robustness/DrainRecorder.h"
#include "tests/robustness/FuzzSettings.h"
#include "tests/robustness/ProtoReaderModel.h"
#include "tests/robustness/QuietStdout.h"
#include "tests/robustness/RobustnessSummary.h"

namespace {

typedef std::mt19937 Rng;

const int kDefaultTicks = 4000;
const uint32_t kDefaultSeed = 20240614;
const size_t kMaxProblems = 20;
const char kDroppedLine[] = "setup dropped a malformed report of ";

size_t Uniform(Rng& rng, size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(rng);
}

tagMSGINFO* RecordOf(const std::vector<unsigned char>& bytes, DWORD declaredLength) {
    void* memory = ::operator new(offsetof(tagMSGINFO, abData) + bytes.size() + 1);
    tagMSGINFO* record = static_cast<tagMSGINFO*>(memory);
    record->dwLen = declaredLength;
    if (!bytes.empty()) memcpy(record->abData, bytes.data(), bytes.size());
    return record;
}

std::vector<unsigned char> ValidReport(Rng& rng) {
    static const int kCodes[] = {0, 0, 60000, 60002, 60052, 60103, 60104, 62001, 62002, 62002, 62002, 12345};
    static const wchar_t* const kTexts[] = {nullptr, L"", L"x", L"fileinfo.ini", L"\u4E2D\u6587.txt",
                                            L"\U0001F600", L"C:\\Program Files\\ve\\vemeet.exe"};
    const int code = kCodes[Uniform(rng, 0, sizeof(kCodes) / sizeof(kCodes[0]) - 1)];
    const wchar_t* text = kTexts[Uniform(rng, 0, sizeof(kTexts) / sizeof(kTexts[0]) - 1)];
    int fileLength = static_cast<int>(Uniform(rng, 0, 1u << 20)) - 1000;
    int chunkLength = Uniform(rng, 0, 3) == 0 ? kTotalsMarker : static_cast<int>(Uniform(rng, 0, 40000)) - 100;
    _PROGRESSPARAM progress = {&fileLength, &chunkLength, text};
    tagMSGINFO* record = NewMsgInfo(code, code == kReportProgress ? static_cast<void*>(&progress)
                                                                  : const_cast<wchar_t*>(text));
    std::vector<unsigned char> bytes(record->abData, record->abData + record->dwLen);
    DeleteMsgInfo(record);
    return bytes;
}

tagMSGINFO* MakeRecord(Rng& rng) {
    std::vector<unsigned char> bytes;
    switch (Uniform(rng, 0, 4)) {
    case 0:
        bytes.resize(Uniform(rng, 0, 40));
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(Uniform(rng, 0, 255));
        return RecordOf(bytes, static_cast<DWORD>(bytes.size()));
    case 1:
        // More than a record holds: dropped unread.
        bytes.resize(Uniform(rng, 0, 8));
        return RecordOf(bytes, Uniform(rng, 0, 1) ? 0xFFFFFFFFu
                                                  : static_cast<DWORD>(kMsgInfoCapacity + Uniform(rng, 1, 9)));
    case 2:
        return RecordOf(bytes = ValidReport(rng), static_cast<DWORD>(bytes.size()));
    default:
        bytes = ValidReport(rng);
        if (Uniform(rng, 0, 1) && !bytes.empty())
            bytes[Uniform(rng, 0, bytes.size() - 1)] ^= static_cast<unsigned char>(Uniform(rng, 1, 255));
        else
            bytes.resize(Uniform(rng, 0, bytes.size()));
        return RecordOf(bytes, static_cast<DWORD>(bytes.size()));
    }
}

// What the dialog must do with one record, read independently.
struct Expected {
    bool whole;
    int code;
    bool emptyText;
};

Expected Expect(const tagMSGINFO& record) {
    Expected expected = {false, 0, true};
    if (record.dwLen > static_cast<DWORD>(kMsgInfoCapacity)) return expected;
    ProtoReaderModel model(record.abData, static_cast<int>(record.dwLen));
    unsigned char code[2] = {};
    unsigned char values[8] = {};
    std::wstring text;
    if (!model.Transfer(0, 2, code)) return expected;
    expected.code = code[0] | code[1] << 8;
    if (expected.code == kReportProgress && !model.Transfer(0, 8, values)) return expected;
    if (!model.ReadString(text)) return expected;
    expected.whole = true;
    expected.emptyText = text.empty();
    return expected;
}

TEST(DrainFuzz, EveryRecordIsHandledOrDroppedWithItsLineAndTheDrainNeverThrows) {
    const int count = FuzzCount("VE_FUZZ_INPUTS", kDefaultTicks);
    const uint32_t seed = FuzzSeed(kDefaultSeed);
    int records = 0;
    int dropped = 0;
    int problems = 0;
    std::vector<std::string> details;
    auto fail = [&](int tick, const std::string& what) {
        ++problems;
        if (details.size() < kMaxProblems) details.push_back("tick " + std::to_string(tick) + ": " + what);
    };
    for (int tick = 0; tick < count; ++tick) {
        std::seed_seq sequence{seed, static_cast<uint32_t>(tick)};
        Rng rng(sequence);
        ProgressQueue queue;
        int finished = 0, reallowed = 0, malformed = 0;
        std::vector<int> failures;
        const int queued = static_cast<int>(Uniform(rng, 1, 8));
        for (int i = 0; i < queued; ++i) {
            tagMSGINFO* record = MakeRecord(rng);
            const Expected expected = Expect(*record);
            if (!expected.whole)
                ++malformed;
            else if (expected.code == kReportFinished)
                ++(expected.emptyText ? finished : reallowed);
            else if (expected.code != kReportProgress)
                failures.push_back(expected.code);
            VEAutoLocker lock(&queue);
            queue.AddTail(record);
        }
        records += queued;
        dropped += malformed;

        DrainRecorder recorder;
        ProgressDrain drain(recorder);
        const DebugOutputCapture debugOutput;
        int taken = -1;
        try {
            const QuietStdout quiet;
            taken = drain.Tick(queue);
        } catch (...) {
            fail(tick, "Tick threw");
        }
        int droppedLines = 0;
        for (const std::string& line : debugOutput.Messages())
            if (line.compare(0, strlen(kDroppedLine), kDroppedLine) == 0) ++droppedLines;
        std::vector<int> failed;
        for (const DrainEvent& event : recorder.events) {
            if (event.kind == DrainEvent::kFailed) failed.push_back(event.value);
            if (event.kind == DrainEvent::kPercent && (event.value < 0 || event.value > 100))
                fail(tick, "percent " + std::to_string(event.value));
        }
        if (taken != queued) fail(tick, "took " + std::to_string(taken) + " of " + std::to_string(queued));
        if (droppedLines != malformed)
            fail(tick, std::to_string(droppedLines) + " dropped lines for " + std::to_string(malformed) + " malformed");
        if (recorder.Count(DrainEvent::kFinished) != finished ||
            recorder.Count(DrainEvent::kCloseReallowed) != reallowed || failed != failures)
            fail(tick, "final steps differ from the records");
        if (queue.GetCount() != 0) fail(tick, "records left in the queue");
    }
    char summary[200];
    snprintf(summary, sizeof(summary),
             "drain fuzz: %d ticks (seed %u), %d records, %d dropped as malformed, %d mismatches", count, seed,
             records, dropped, problems);
    ReportSummaryLine(summary);
    for (const std::string& detail : details) ADD_FAILURE() << detail;
    EXPECT_EQ(problems, 0);
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, records);
}

}  // namespace
