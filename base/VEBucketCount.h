#pragma once
// Bucket counts of a growing VEMap: a map grows once it holds more than
// kVEMaxEntriesPerBucket entries per bucket on average, to the prime that
// VEGrownBucketCount picks, so its chains stay a few entries long whatever
// the number of entries.
#include <windows.h>

const UINT kVEMaxEntriesPerBucket = 2;

// Whether a map of `buckets` buckets must grow before it takes entry number
// `entries` (counting the new one).
bool VENeedsMoreBuckets(int entries, UINT buckets);

// The bucket count for `entries` entries: the smallest prime of at least
// twice their number, never less than `buckets`, capped where a larger table
// could no longer be addressed.
UINT VEGrownBucketCount(int entries, UINT buckets);

// The smallest prime that is at least `from` (2 for anything smaller).
UINT VENextPrime(UINT from);
