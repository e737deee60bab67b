// Random inputs for the byte buffer's reader: random bytes (with hostile
// length prefixes among them) in memory that ends at an inaccessible page,
// read by random sequences of ReadVarUInt, ReadString and Transfer (any
// length and displacement, with and without a value). Each step either
// gives exactly what an independent reading of the forms gives, or raises
// VEProtoBufferError with the read code -65536; the position agrees after
// every step, nothing is read past the end (it would fault), and no
// allocation grows beyond a small multiple of the input.
//
// 20000 inputs from a fixed seed by default; VE_FUZZ_INPUTS=<n> and
// VE_FUZZ_SEED=<s> ask for more or other ones.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "base/VEProtoBuffer.h"
#include "tests/robustness/AllocationWatch.h"
#include "tests/robustness/FuzzSettings.h"
#include "tests/robustness/GuardedBytes.h"
#include "tests/robustness/ProtoReaderModel.h"
#include "tests/robustness/RobustnessSummary.h"

namespace {

typedef std::mt19937 Rng;

const int kDefaultInputs = 20000;
const uint32_t kDefaultSeed = 20240613;
const size_t kMaxProblems = 20;
const int kMaxSteps = 12;

size_t Uniform(Rng& rng, size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(rng);
}

const unsigned char kLeadBytes[] = {0x00, 0x01, 0x41, 0x7F, 0x80, 0x81, 0xBF, 0xC0, 0xC1, 0xDF, 0xE0,
                                    0xE4, 0xB8, 0xAD, 0xEF, 0xF0, 0xF1, 0xFF, 0x40, 0x20, 0x9F, 0xA0};
// Length prefixes of texts far longer than any input.
const std::vector<std::vector<unsigned char>> kHostilePrefixes = {
    {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, {0xF0, 0x7F, 0xFF, 0xFF, 0xFF}, {0xF0, 0x80, 0x00, 0x00, 0x00},
    {0xEF, 0xFF, 0xFF, 0xFF},       {0xDF, 0xFF, 0xFF},             {0xBF, 0xFF},
    {0x7F},                         {0xF0, 0x00, 0x00, 0x00, 0x30},
};

std::vector<unsigned char> MakeInput(Rng& rng) {
    std::vector<unsigned char> bytes(Uniform(rng, 0, 48));
    const bool structured = Uniform(rng, 0, 1) == 0;
    for (unsigned char& byte : bytes)
        byte = structured ? kLeadBytes[Uniform(rng, 0, sizeof(kLeadBytes) - 1)]
                          : static_cast<unsigned char>(Uniform(rng, 0, 255));
    if (Uniform(rng, 0, 3) == 0) {
        const std::vector<unsigned char>& prefix = kHostilePrefixes[Uniform(rng, 0, kHostilePrefixes.size() - 1)];
        bytes.insert(bytes.begin() + Uniform(rng, 0, bytes.size()), prefix.begin(), prefix.end());
    }
    return bytes;
}

int AnyLength(Rng& rng) {
    switch (Uniform(rng, 0, 5)) {
    case 0: return INT_MAX;
    case 1: return INT_MIN;
    case 2: return -static_cast<int>(Uniform(rng, 1, 4));
    default: return static_cast<int>(Uniform(rng, 0, 9));
    }
}

int AnyDisplacement(Rng& rng) {
    switch (Uniform(rng, 0, 5)) {
    case 0: return INT_MAX;
    case 1: return INT_MIN;
    case 2: return 0;
    default: return static_cast<int>(Uniform(rng, 0, 12)) - 6;
    }
}

struct Tally {
    int steps = 0;
    int values = 0;
    int errors = 0;
    int problems = 0;
    std::vector<std::string> details;
};

class Step {
public:
    Step(int input, int step, Tally& tally) : m_input(input), m_step(step), m_tally(tally) {}

    void Fail(const std::string& what) {
        ++m_tally.problems;
        if (m_tally.details.size() < kMaxProblems)
            m_tally.details.push_back("input " + std::to_string(m_input) + " step " + std::to_string(m_step) + ": " +
                                      what);
    }

    // `action` runs the buffer's operation and compares its result.
    template <class Action>
    void Run(bool modelSucceeds, Action action) {
        ++m_tally.steps;
        bool raised = false;
        try {
            action();
        } catch (const VEProtoBufferError& error) {
            raised = true;
            if (error.code != kVEProtoBufferReadError) Fail("raised code " + std::to_string(error.code));
        } catch (...) {
            raised = true;
            Fail("raised something other than the buffer error");
        }
        if (raised == modelSucceeds) Fail(raised ? "raised where the bytes suffice" : "returned where it must raise");
        ++(raised ? m_tally.errors : m_tally.values);
    }

private:
    int m_input;
    int m_step;
    Tally& m_tally;
};

void ReadOneStep(Rng& rng, VEProtoBuffer& reader, ProtoReaderModel& model, size_t inputSize, Step& step) {
    switch (Uniform(rng, 0, 3)) {
    case 0: {
        uint32_t expected = 0;
        const bool ok = model.ReadVarUInt(expected);
        step.Run(ok, [&] {
            const uint32_t value = reader.ReadVarUInt();
            if (ok && value != expected) step.Fail("ReadVarUInt gives " + std::to_string(value));
        });
        break;
    }
    case 1: {
        std::wstring expected;
        const bool ok = model.ReadString(expected);
        ResetLargestAllocation();
        step.Run(ok, [&] {
            VEStringW text;
            const int result = reader.ReadString(text);
            const std::wstring units(text.c_str(), static_cast<size_t>(text.GetLength()));
            if (ok && (units != expected || result != text.GetLength() + 1)) step.Fail("ReadString text differs");
        });
        // Never more than the input's bytes as UTF-16, whatever a prefix claims.
        if (LargestAllocation() > 4 * (inputSize + 1) + 64)
            step.Fail("ReadString allocated " + std::to_string(LargestAllocation()) + " bytes");
        break;
    }
    default: {
        const int displacement = Uniform(rng, 0, 1) ? 0 : AnyDisplacement(rng);
        const int length = AnyLength(rng);
        const bool withValue = Uniform(rng, 0, 3) != 0;
        unsigned char expected[16] = {};
        unsigned char value[16] = {};
        const bool ok = model.Transfer(displacement, length, withValue ? expected : nullptr);
        step.Run(ok, [&] {
            reader.Transfer(displacement, length, withValue ? value : nullptr);
            if (ok && memcmp(value, expected, sizeof(value)) != 0) step.Fail("Transfer copies other bytes");
        });
        break;
    }
    }
    if (reader.m_nPos != model.Position())
        step.Fail("position " + std::to_string(reader.m_nPos) + ", expected " + std::to_string(model.Position()));
}

TEST(ProtoBufferFuzz, ReaderGivesItsFormsOrRaisesItsReadErrorAndStaysInsideItsBytes) {
    const int count = FuzzCount("VE_FUZZ_INPUTS", kDefaultInputs);
    const uint32_t seed = FuzzSeed(kDefaultSeed);
    Tally tally;
    const DWORD start = GetTickCount();
    for (int number = 0; number < count; ++number) {
        std::seed_seq sequence{seed, static_cast<uint32_t>(number)};
        Rng rng(sequence);
        const std::vector<unsigned char> input = MakeInput(rng);
        const GuardedBytes bytes(input.data(), input.size());
        VEProtoBuffer reader;
        reader.Attach(bytes.Data(), static_cast<int>(bytes.Size()), true);
        ProtoReaderModel model(bytes.Data(), static_cast<int>(bytes.Size()));
        for (int n = static_cast<int>(Uniform(rng, 1, kMaxSteps)), i = 0; i < n; ++i) {
            Step step(number, i, tally);
            ReadOneStep(rng, reader, model, input.size(), step);
        }
    }
    char summary[200];
    snprintf(summary, sizeof(summary),
             "byte buffer fuzz: %d inputs (seed %u), %d reads: %d values, %d read errors, %d mismatches, %.1f s", count,
             seed, tally.steps, tally.values, tally.errors, tally.problems, (GetTickCount() - start) / 1000.0);
    ReportSummaryLine(summary);
    for (const std::string& detail : tally.details) ADD_FAILURE() << detail;
    EXPECT_EQ(tally.problems, 0);
    EXPECT_GT(tally.values, 0);
    EXPECT_GT(tally.errors, 0);
}

}  // namespace
