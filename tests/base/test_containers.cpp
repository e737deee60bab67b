#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/VELckList.h"
#include "base/VELckMap.h"
#include "base/VEBucketCount.h"
#include "base/VEList.h"
#include "base/VEMap.h"
#include "base/VEString.h"
#include "tests/base/StdoutCapture.h"

namespace {

typedef VEList<int, int> IntList;
typedef VEMap<VEStringW, const VEStringW&, int, int> CountMap;
typedef VEMap<VEStringW, const VEStringW&, VEStringW, const VEStringW&> TextMap;

std::vector<int> Elements(const IntList& list) {
    std::vector<int> elements;
    for (IntList::CNode* node = list.GetHeadNode(); node; node = node->pNext) elements.push_back(node->data);
    return elements;
}

// Walks the tail back to the head: the pPrev links must mirror pNext.
std::vector<int> ElementsBackwards(const IntList& list) {
    std::vector<int> elements;
    for (IntList::CNode* node = list.GetTailNode(); node; node = node->pPrev) elements.insert(elements.begin(), node->data);
    return elements;
}

std::vector<std::wstring> KeysInIterationOrder(const CountMap& map) {
    std::vector<std::wstring> keys;
    VEPOSITION position = map.GetStartPosition();
    while (position) {
        VEStringW key;
        int value = 0;
        map.GetNextAssoc(position, key, value);
        keys.push_back(key.c_str());
    }
    return keys;
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(VEList, NodesComeInBlocksOfTenAndAnEmptiedListReleasesThem) {
    IntList list;
    for (int i = 0; i < 11; ++i) list.AddTail(i);
    EXPECT_EQ(list.GetCount(), 11);
    EXPECT_EQ(list.GetBlockCount(), 2);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list.RemoveHead(), i);
    EXPECT_EQ(list.GetBlockCount(), 2);
    EXPECT_EQ(list.RemoveHead(), 10);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_pBlocks, nullptr);
    EXPECT_EQ(list.m_pNodeFree, nullptr);
}

TEST(VEList, RemoveHeadOfOneElementLeavesHeadAndTailNull) {
    IntList list;
    list.AddTail(7);
    EXPECT_EQ(list.RemoveHead(), 7);
    EXPECT_EQ(list.m_pNodeHead, nullptr);
    EXPECT_EQ(list.m_pNodeTail, nullptr);
    // Not used by the system, but harmless: an empty list stays empty.
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(VEList, RemoveAtUnlinksFromNeighboursHeadOrTail) {
    struct Case {
        int index;
        std::vector<int> remaining;
    };
    const Case cases[] = {{0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}};
    for (const Case& c : cases) {
        IntList list;
        IntList::CNode* nodes[3];
        for (int i = 0; i < 3; ++i) nodes[i] = list.AddTail(i + 1);
        list.RemoveAt(nodes[c.index]);
        EXPECT_EQ(Elements(list), c.remaining) << "index " << c.index;
        EXPECT_EQ(ElementsBackwards(list), c.remaining) << "index " << c.index;
        EXPECT_EQ(list.GetCount(), 2);
    }
}

TEST(VEList, AddTailOfAListAppendsInItsOrderAndRemoveAllReleasesBlocks) {
    VELckList<int, int> shared;
    shared.AddTail(1);
    shared.AddTail(2);
    IntList mine;
    mine.AddTail(0);
    mine.AddTail(shared);
    shared.RemoveAll();
    EXPECT_EQ(Elements(mine), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shared.GetCount(), 0);
    EXPECT_EQ(shared.m_pNodeHead, nullptr);
    EXPECT_EQ(shared.m_pBlocks, nullptr);
}

// Keys whose hashes are all equal, whatever the bucket count: "ab" and "bA"
// hash alike (33 * 97 + 98 == 33 * 98 + 65), and so does every string made
// of such pairs. Key i spells the bits of i, one pair per bit.
std::vector<VEStringW> CollidingKeys(int count) {
    std::vector<VEStringW> keys;
    for (int i = 0; i < count; ++i) {
        VEStringW key;
        for (int bit = 0; bit < 6; ++bit) key += (i >> bit) & 1 ? L"bA" : L"ab";
        keys.push_back(key);
    }
    return keys;
}

TEST(VEMap, LookupWarnsForEveryEntryPastTheThirtiethOfAChain) {
    CountMap map;
    const std::vector<VEStringW> keys = CollidingKeys(33);
    RawStdoutOf([&] {
        for (int i = 0; i < 32; ++i) map.SetAt(keys[i]) = i;
    });
    ASSERT_EQ(map.GetHashTableSize(), 17u);  // 32 entries do not make it grow
    // New entries go to the front of the chain: key 0 is visited last.
    struct Case {
        int key;
        int warnings;
    };
    const Case cases[] = {{2, 0}, {1, 1}, {0, 2}, {32, 2}};  // key 32 is absent
    for (const Case& c : cases) {
        int value = -1;
        const std::string output = RawStdoutOf([&] { map.Lookup(keys[c.key], value); });
        EXPECT_EQ(Occurrences(output, "warning: unreasonable hash key!\r\n"), c.warnings) << c.key;
        EXPECT_EQ(output.size(), c.warnings * std::string("warning: unreasonable hash key!\r\n").size());
    }
}

// Colliding keys stay in one chain however large the map grows: the warning
// still catches them.
TEST(VEMap, CollidingKeysStillWarnInAGrownMap) {
    CountMap map;
    const std::vector<VEStringW> keys = CollidingKeys(32);
    const std::string filling = RawStdoutOf([&] {
        for (int i = 0; i < 1000; ++i) map.SetAt(VEStringW(L"other").AppendNumber(i)) = i;
        for (int i = 0; i < 32; ++i) map.SetAt(keys[i]) = i;
    });
    EXPECT_GT(map.GetHashTableSize(), 500u);
    int value = -1;
    const std::string output = RawStdoutOf([&] { map.Lookup(keys[0], value); });
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Occurrences(output, "warning: unreasonable hash key!\r\n"), 2);
}

// A map keeps the bucket count its owner chose, and so its iteration order,
// up to twice as many entries as buckets; past that it grows, and every
// entry stays reachable.
TEST(VEMap, GrowsPastTwoEntriesPerBucket) {
    struct Case {
        UINT buckets;  // 0: the default
        int entries;
        bool grows;
    };
    const Case cases[] = {{0, 34, false}, {0, 35, true}, {1, 2, false}, {1, 3, true},
                          {571, 1142, false}, {571, 1143, true}, {211, 20000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buckets << " buckets, " << c.entries << " entries");
        CountMap map;
        if (c.buckets) map.InitHashTable(c.buckets);
        const UINT chosen = map.GetHashTableSize();
        const std::string output = RawStdoutOf([&] {
            for (int i = 0; i < c.entries; ++i) map.SetAt(VEStringW(L"fileinfo").AppendNumber(i)) = i;
        });
        EXPECT_EQ(output, "");
        EXPECT_EQ(map.GetCount(), c.entries);
        EXPECT_EQ(map.GetHashTableSize() != chosen, c.grows);
        EXPECT_LE(static_cast<UINT>(c.entries), map.GetHashTableSize() * 2);
        int found = 0;
        for (int i = 0; i < c.entries; ++i) {
            int value = -1;
            if (map.Lookup(VEStringW(L"fileinfo").AppendNumber(i), value) && value == i) ++found;
        }
        EXPECT_EQ(found, c.entries);
        std::vector<std::wstring> keys = KeysInIterationOrder(map);
        EXPECT_EQ(keys.size(), static_cast<size_t>(c.entries));
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
    }
}

TEST(VEBucketCount, GrowsToThePrimeAtLeastTwiceTheEntries) {
    struct Case {
        UINT from;
        UINT prime;
    };
    const Case primes[] = {{0, 2}, {2, 2}, {3, 3}, {4, 5}, {24, 29}, {571, 571}, {572, 577}, {65536, 65537}};
    for (const Case& c : primes) EXPECT_EQ(VENextPrime(c.from), c.prime) << c.from;
    EXPECT_EQ(VEGrownBucketCount(35, 17), 71u);
    EXPECT_EQ(VEGrownBucketCount(3, 1), 7u);
    EXPECT_EQ(VEGrownBucketCount(1, 571), 571u);  // never fewer buckets
    EXPECT_FALSE(VENeedsMoreBuckets(34, 17));
    EXPECT_TRUE(VENeedsMoreBuckets(35, 17));
    // a count near the limit of an int neither overflows nor wraps
    EXPECT_GT(VEGrownBucketCount(0x7FFFFFFF, 17), 17u);
}

// Entries keep their place until the map grows: iteration runs by bucket
// and chain over the owner's bucket count.
TEST(VEMap, IterationOrderOfAFullDefaultMapIsByItsSeventeenBuckets) {
    CountMap map;
    for (int i = 0; i < 34; ++i) map.SetAt(VEStringW(L"k").AppendNumber(i)) = i;
    const std::vector<std::wstring> keys = KeysInIterationOrder(map);
    ASSERT_EQ(keys.size(), 34u);
    UINT previous = 0;
    for (const std::wstring& key : keys) {
        const UINT bucket = VEHashKey(VEStringW(key.c_str())) % 17;
        EXPECT_GE(bucket, previous) << std::string(key.begin(), key.end());
        previous = bucket;
    }
}

TEST(VEMap, KeysCompareWithoutRegardToCase) {
    CountMap map;
    map.InitHashTable(1);
    map.SetAt(L"key") = 5;
    int value = 0;
    EXPECT_TRUE(map.Lookup(L"KEY", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(map.Lookup(L"keys", value));
}

TEST(VEMap, SetAtOfAnExistingKeyReturnsItsSlotAndKeepsTheCount) {
    CountMap map;
    int& first = map.SetAt(L"a");
    first = 1;
    int& again = map.SetAt(L"a");
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(map.GetCount(), 1);
    map.SetAt(L"b", 2);
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(VEMap, IteratesByBucketThenChain) {
    // With 17 buckets: "ab" 1, "a" and "r" 12, "b" 13, "c" 14, "ba" 16
    // (h = h * 33 + unit); "r" went in after "a", so it leads their chain.
    CountMap map;
    for (const wchar_t* key : {L"b", L"a", L"ba", L"r", L"c", L"ab"}) map.SetAt(key) = 0;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    EXPECT_EQ(KeysInIterationOrder(map), (std::vector<std::wstring>{L"ab", L"r", L"a", L"b", L"c", L"ba"}));
}

TEST(VEMap, EmptyMapHasNoStartPosition) {
    CountMap map;
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(L"x") = 1;
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // Not used by the system, but harmless: a null position delivers nothing.
    VEPOSITION position = nullptr;
    VEStringW key(L"unchanged");
    int value = 3;
    map.GetNextAssoc(position, key, value);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(key, L"unchanged");
    EXPECT_EQ(value, 3);
}

TEST(VEMap, RemoveAllReleasesStringsBlocksAndBucketsButKeepsTheBucketCount) {
    const VEStringW key(L"key");
    const VEStringW value(L"value");
    VELckMap<VEStringW, const VEStringW&, VEStringW, const VEStringW&> map;
    map.InitHashTable(7);  // room for the eleven entries without growing
    map.SetAt(key) = value;
    for (int i = 0; i < 10; ++i) map.SetAt(VEStringW(L"n").AppendNumber(i)) = L"x";
    EXPECT_EQ(key.GetHeader()->nRefs, 2);
    EXPECT_EQ(value.GetHeader()->nRefs, 2);
    EXPECT_EQ(map.GetBlockCount(), 2);
    map.RemoveAll();
    EXPECT_EQ(key.GetHeader()->nRefs, 1);
    EXPECT_EQ(value.GetHeader()->nRefs, 1);
    EXPECT_EQ(map.m_pBlocks, nullptr);
    EXPECT_EQ(map.m_pHashTable, nullptr);
    EXPECT_EQ(map.GetHashTableSize(), 7u);
    map.SetAt(key) = value;
    EXPECT_NE(map.m_pHashTable, nullptr);
}

TEST(VEMap, DestructionReleasesStrings) {
    const VEStringW key(L"key");
    const VEStringW value(L"value");
    {
        TextMap map;
        map.SetAt(key) = value;
        EXPECT_EQ(value.GetHeader()->nRefs, 2);
    }
    EXPECT_EQ(key.GetHeader()->nRefs, 1);
    EXPECT_EQ(value.GetHeader()->nRefs, 1);
}

}  // namespace
