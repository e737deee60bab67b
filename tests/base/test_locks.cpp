#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/VEAutoLocker.h"
#include "base/VELocker.h"
#include "tests/base/StdoutCapture.h"

namespace {

DWORD WINAPI TryTakeFromOtherThread(void* pLocker) {
    return TryEnterCriticalSection(&static_cast<VELocker*>(pLocker)->m_cs) ? 1 : 0;
}

TEST(VELocker, ReentrantHoldsCountAndExcludeOtherThreads) {
    const std::string output = RawStdoutOf([] {
        VELocker locker;
        locker.Lock();
        locker.Lock();
        EXPECT_EQ(locker.GetRefCount(), 2);

        HANDLE other = CreateThread(nullptr, 0, TryTakeFromOtherThread, &locker, 0, nullptr);
        ASSERT_NE(other, nullptr);
        WaitForSingleObject(other, INFINITE);
        DWORD taken = 2;
        GetExitCodeThread(other, &taken);
        CloseHandle(other);
        EXPECT_EQ(taken, 0u);

        locker.Unlock();
        locker.Unlock();
        EXPECT_EQ(locker.GetRefCount(), 0);
    });
    EXPECT_EQ(output, "");
}

TEST(VELocker, DestroyedWhileHeldReportsCountAndEmptyName) {
    const std::string output = RawStdoutOf([] {
        VELocker* locker = new VELocker;
        locker->Lock();
        delete locker;
    });
    EXPECT_EQ(output, "~VELocker m_ref=1 name=\r\n");
}

TEST(VEAutoLocker, HoldsUntilUnlockAndUnlocksOnce) {
    VELocker locker;
    {
        VEAutoLocker holder(&locker);
        EXPECT_EQ(holder.m_bLocked, 1);
        EXPECT_EQ(locker.GetRefCount(), 1);
        holder.Unlock();
        EXPECT_EQ(locker.GetRefCount(), 0);
        EXPECT_EQ(holder.m_pLocker, nullptr);
        EXPECT_EQ(holder.m_bLocked, 0);
        holder.Unlock();
        EXPECT_EQ(locker.GetRefCount(), 0);
    }
    EXPECT_EQ(locker.GetRefCount(), 0);
    {
        VEAutoLocker holder(&locker);
        EXPECT_EQ(locker.GetRefCount(), 1);
    }
    EXPECT_EQ(locker.GetRefCount(), 0);
}

TEST(VEAutoLocker, NullLockHoldsNothing) {
    VEAutoLocker holder(nullptr);
    EXPECT_EQ(holder.m_pLocker, nullptr);
    EXPECT_EQ(holder.m_bLocked, 0);
    holder.Unlock();
    EXPECT_EQ(holder.m_bLocked, 0);
}

}  // namespace
