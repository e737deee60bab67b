#include <gtest/gtest.h>
#include <windows.h>

#include "base/VEAutoLocker.h"
#include "base/VEThreads.h"

namespace {

const DWORD kWaitMs = 10000;

// A body that reports what it saw and holds its thread until released.
class HeldWorkers : public VEThreads {
public:
    static const int kMax = 2;

    HeldWorkers() {
        for (int i = 0; i < kMax; ++i) {
            ready[i] = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            release[i] = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            self[i] = nullptr;
        }
    }
    ~HeldWorkers() {
        for (int i = 0; i < kMax; ++i) SetEvent(release[i]);
        WaitForAllThreads(INFINITE);
        for (int i = 0; i < kMax; ++i) {
            CloseHandle(ready[i]);
            CloseHandle(release[i]);
            if (self[i]) CloseHandle(self[i]);
        }
    }

    // The records in the list now, in list order.
    int RecordThreadIds(DWORD* ids) {
        VEAutoLocker lock(&m_listThreads);
        int count = 0;
        for (auto* node = m_listThreads.GetHeadNode(); node; node = node->pNext) ids[count++] = node->data.nThreadId;
        return count;
    }
    const void* Blocks() const { return m_listThreads.m_pBlocks; }

    HANDLE ready[kMax];
    HANDLE release[kMax];
    HANDLE self[kMax];  // each thread's own handle, kept for its exit code
    _THREADPARAM seen[kMax];
    DWORD threadId[kMax];
    bool stopRequestedAtStart[kMax];

protected:
    unsigned Run(_THREADPARAM* param) override {
        const int index = static_cast<int>(InterlockedIncrement(&m_nStarted)) - 1;
        seen[index] = *param;
        threadId[index] = GetCurrentThreadId();
        stopRequestedAtStart[index] = IsStopRequested(param);
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self[index], 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        SetEvent(ready[index]);
        WaitForSingleObject(release[index], INFINITE);
        return 100 + index;
    }

private:
    volatile LONG m_nStarted = 0;
};

// Runs the start routine on the calling thread, where no record exists.
class Unregistered : public VEThreads {
public:
    unsigned RunStartRoutineHere() { return ThreadProc(this); }
    _THREADPARAM seen = {reinterpret_cast<HANDLE>(1), 1, 1, 1, reinterpret_cast<HANDLE>(1)};
    bool stopRequested = false;

protected:
    unsigned Run(_THREADPARAM* param) override {
        seen = *param;
        stopRequested = IsStopRequested(param);
        return 7;
    }
};

DWORD ExitCodeOf(HANDLE thread) {
    WaitForSingleObject(thread, kWaitMs);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    return code;
}

TEST(VEThreads, EachThreadFindsAndRemovesOnlyItsOwnRecord) {
    HeldWorkers workers;
    ASSERT_TRUE(workers.StartThread());
    ASSERT_EQ(WaitForSingleObject(workers.ready[0], kWaitMs), WAIT_OBJECT_0);
    ASSERT_TRUE(workers.StartThread());
    ASSERT_EQ(WaitForSingleObject(workers.ready[1], kWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(workers.GetThreadCount(), 2);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(workers.seen[i].nThreadId, workers.threadId[i]) << i;
        EXPECT_NE(workers.seen[i].hThread, nullptr) << i;
        EXPECT_EQ(workers.seen[i].nTask, 1) << i;
        EXPECT_EQ(workers.seen[i].nTaskArg, 0) << i;
        EXPECT_NE(workers.seen[i].hStopEvent, nullptr) << i;
        EXPECT_FALSE(workers.stopRequestedAtStart[i]) << i;
    }

    SetEvent(workers.release[0]);
    EXPECT_EQ(ExitCodeOf(workers.self[0]), 100u);
    DWORD ids[2] = {};
    ASSERT_EQ(workers.RecordThreadIds(ids), 1);
    EXPECT_EQ(ids[0], workers.threadId[1]);

    SetEvent(workers.release[1]);
    EXPECT_TRUE(workers.WaitForAllThreads(kWaitMs));
    EXPECT_EQ(workers.GetThreadCount(), 0);
    EXPECT_EQ(workers.Blocks(), nullptr);
    EXPECT_EQ(ExitCodeOf(workers.self[1]), 101u);
}

TEST(VEThreads, WaitForAllThreadsTimesOutWhileABodyRuns) {
    HeldWorkers workers;
    ASSERT_TRUE(workers.StartThread());
    ASSERT_EQ(WaitForSingleObject(workers.ready[0], kWaitMs), WAIT_OBJECT_0);
    EXPECT_FALSE(workers.WaitForAllThreads(20));
    EXPECT_EQ(workers.GetThreadCount(), 1);
    SetEvent(workers.release[0]);
    EXPECT_TRUE(workers.WaitForAllThreads(kWaitMs));
}

TEST(VEThreads, WithoutARecordTheBodyGetsAnAllZeroRecord) {
    Unregistered object;
    EXPECT_EQ(object.RunStartRoutineHere(), 7u);
    EXPECT_EQ(object.seen.hThread, nullptr);
    EXPECT_EQ(object.seen.nThreadId, 0u);
    EXPECT_EQ(object.seen.nTask, 0);
    EXPECT_EQ(object.seen.hStopEvent, nullptr);
    EXPECT_TRUE(object.stopRequested);
    EXPECT_TRUE(object.WaitForAllThreads(0));
}

TEST(VEThreads, StopIsRequestedOnceTheEventIsSetOrWhenItCannotBeWaitedOn) {
    _THREADPARAM record = {};
    EXPECT_TRUE(VEThreads::IsStopRequested(&record));
    record.hStopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(VEThreads::IsStopRequested(&record));
    SetEvent(record.hStopEvent);
    EXPECT_TRUE(VEThreads::IsStopRequested(&record));
    EXPECT_TRUE(VEThreads::IsStopRequested(&record));  // manual reset: it stays set
    CloseHandle(record.hStopEvent);
    EXPECT_TRUE(VEThreads::IsStopRequested(&record));
}

}  // namespace
