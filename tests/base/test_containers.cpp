#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/VELckList.h"
#include "base/VELckMap.h"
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

TEST(VEMap, LookupWarnsForEveryEntryPastTheThirtiethOfAChain) {
    CountMap map;
    map.InitHashTable(1);  // every key shares the one bucket
    RawStdoutOf([&] {
        for (int i = 0; i < 32; ++i) map.SetAt(VEStringW(L"k").AppendNumber(i)) = i;
    });
    // New entries go to the front of the chain: k0 is visited last.
    struct Case {
        const wchar_t* key;
        int warnings;
    };
    const Case cases[] = {{L"k2", 0}, {L"k1", 1}, {L"k0", 2}, {L"absent", 2}};
    for (const Case& c : cases) {
        int value = -1;
        const std::string output = RawStdoutOf([&] { map.Lookup(c.key, value); });
        EXPECT_EQ(Occurrences(output, "warning: unreasonable hash key!\r\n"), c.warnings) << c.key;
        EXPECT_EQ(output.size(), c.warnings * std::string("warning: unreasonable hash key!\r\n").size());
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
    map.InitHashTable(5);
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
    EXPECT_EQ(map.GetHashTableSize(), 5u);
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
