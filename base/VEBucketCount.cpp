#include "base/VEBucketCount.h"

namespace {

// Half the bucket array of the largest table this still allows is far more
// than a 32-bit process can hold entries for.
const UINT kLargestBucketCount = 0x0FFFFFFBu;  // prime

bool IsPrime(UINT n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (UINT d = 3; d <= n / d; d += 2)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

bool VENeedsMoreBuckets(int entries, UINT buckets) {
    if (buckets >= kLargestBucketCount) return false;
    return entries > 0 && static_cast<unsigned long long>(entries) >
                              static_cast<unsigned long long>(buckets) * kVEMaxEntriesPerBucket;
}

UINT VEGrownBucketCount(int entries, UINT buckets) {
    const unsigned long long wanted = entries > 0 ? 2ull * static_cast<unsigned long long>(entries) : 0;
    if (wanted >= kLargestBucketCount) return kLargestBucketCount;
    const UINT grown = VENextPrime(static_cast<UINT>(wanted));
    return grown > buckets ? grown : buckets;
}

UINT VENextPrime(UINT from) {
    if (from <= 2) return 2;
    if (from >= kLargestBucketCount) return kLargestBucketCount;
    UINT n = from | 1u;
    while (!IsPrime(n)) n += 2;
    return n;
}
