#pragma once
// A chained hash map whose entries come from blocks of ten. It starts with 17
// buckets unless the owner chooses another count with InitHashTable, and it
// grows its bucket count as it fills (see VEBucketCount.h), so chains stay
// short however many entries it holds; until a map holds more than twice as
// many entries as buckets, its buckets and its iteration order are those the
// owner chose. String
// keys hash by h = h * 33 + unit over their UTF-16 units and compare without
// regard to case, so owners store and look up lowercased keys. Keys and
// values that are strings are released when their entry is dropped; a
// pointer value is not deleted. The map has no lock of its own (see VELckMap).
#include <wchar.h>
#include <windows.h>

#include <new>

#include "base/VEBlockChain.h"
#include "base/VEBucketCount.h"
#include "base/VEConsole.h"
#include "base/VEString.h"

// Iteration position of a map: an entry, VE_BEFORE_START_POSITION, or null
// after the last entry.
struct VEPositionTag;
typedef VEPositionTag* VEPOSITION;
#define VE_BEFORE_START_POSITION (reinterpret_cast<VEPOSITION>(-1))

inline UINT VEHashKey(const VEStringW& key) {
    UINT hash = 0;
    const wchar_t* units = key;
    for (int i = 0; i < key.GetLength(); ++i) hash = hash * 33 + units[i];
    return hash;
}

inline bool VEKeysEqual(const VEStringW& a, const VEStringW& b) { return _wcsicmp(a, b) == 0; }

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class VEMap {
public:
    struct CAssoc {
        CAssoc* pNext;  // next entry of the same bucket
        UINT nBucket;
        KEY key;
        VALUE value;
    };

    // Chains longer than this print a warning for every entry past it: with
    // a growing table only keys whose hashes collide make such chains.
    static constexpr int kReasonableChain = 30;

    VEMap()
        : m_pHashTable(nullptr), m_nHashTableSize(17), m_nCount(0), m_pFreeList(nullptr),
          m_pBlocks(nullptr), m_nBlockSize(10) {}
    ~VEMap() { RemoveAll(); }

    VEMap(const VEMap&) = delete;
    VEMap& operator=(const VEMap&) = delete;

    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Blocks of entries allocated now (diagnostics).
    int GetBlockCount() const { return VEBlockChain::Count(m_pBlocks); }

    // Replaces the bucket array by an empty one of `size` buckets. Entries
    // are not moved, so call it only while the map is empty.
    void InitHashTable(UINT size) {
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        m_pHashTable = new CAssoc*[size]();
        m_nHashTableSize = size;
    }

    // The key's entry, or null; `nBucket` receives the key's bucket either way.
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nBucket) const {
        nBucket = VEHashKey(key) % m_nHashTableSize;
        if (!m_pHashTable) return nullptr;
        int visited = 0;
        for (CAssoc* assoc = m_pHashTable[nBucket]; assoc; assoc = assoc->pNext) {
            if (++visited > kReasonableChain) StdoutPrintA("warning: unreasonable hash key!\r\n");
            if (VEKeysEqual(assoc->key, key)) return assoc;
        }
        return nullptr;
    }

    bool Lookup(ARG_KEY key, VALUE& rValue) const {
        UINT nBucket = 0;
        CAssoc* assoc = GetAssocAt(key, nBucket);
        if (!assoc) return false;
        rValue = assoc->value;
        return true;
    }

    // The key's value slot: the existing entry's, or a new entry's empty one.
    VALUE& SetAt(ARG_KEY key) {
        UINT nBucket = 0;
        CAssoc* assoc = GetAssocAt(key, nBucket);
        if (assoc) return assoc->value;
        if (!m_pHashTable) InitHashTable(m_nHashTableSize);
        if (VENeedsMoreBuckets(m_nCount + 1, m_nHashTableSize)) {
            Rehash(VEGrownBucketCount(m_nCount + 1, m_nHashTableSize));
            nBucket = VEHashKey(key) % m_nHashTableSize;
        }
        assoc = NewAssoc();
        assoc->nBucket = nBucket;
        assoc->key = key;
        assoc->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = assoc;
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { SetAt(key) = newValue; }
    VALUE& operator[](ARG_KEY key) { return SetAt(key); }

    VEPOSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : VE_BEFORE_START_POSITION; }

    // Delivers the entry at `rNextPosition` and advances it in bucket order
    // and chain order, to null after the last entry. A null position is left
    // as it is and delivers nothing.
    void GetNextAssoc(VEPOSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        CAssoc* assoc = reinterpret_cast<CAssoc*>(rNextPosition);
        if (!assoc) return;
        if (rNextPosition == VE_BEFORE_START_POSITION) assoc = FirstAssocFromBucket(0);
        if (!assoc) {
            rNextPosition = nullptr;
            return;
        }
        CAssoc* next = assoc->pNext ? assoc->pNext : FirstAssocFromBucket(assoc->nBucket + 1);
        rNextPosition = reinterpret_cast<VEPOSITION>(next);
        rKey = assoc->key;
        rValue = assoc->value;
    }

    // Releases every key and value, the bucket array (the bucket count stays
    // for the next insertion) and every block.
    void RemoveAll() {
        if (m_pHashTable) {
            for (UINT bucket = 0; bucket < m_nHashTableSize; ++bucket)
                for (CAssoc* assoc = m_pHashTable[bucket]; assoc; assoc = assoc->pNext) DestroyElements(assoc);
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
        m_pFreeList = nullptr;
        VEBlockChain::FreeAll(m_pBlocks);
    }

    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    int m_nCount;
    CAssoc* m_pFreeList;
    void* m_pBlocks;
    int m_nBlockSize;

private:
    // Moves every entry into a new bucket array of `size` buckets. A failed
    // allocation leaves the map as it was (and raises, as any allocation).
    void Rehash(UINT size) {
        CAssoc** table = new CAssoc*[size]();
        for (UINT bucket = 0; bucket < m_nHashTableSize; ++bucket) {
            CAssoc* assoc = m_pHashTable[bucket];
            while (assoc) {
                CAssoc* next = assoc->pNext;
                assoc->nBucket = VEHashKey(assoc->key) % size;
                assoc->pNext = table[assoc->nBucket];
                table[assoc->nBucket] = assoc;
                assoc = next;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = table;
        m_nHashTableSize = size;
    }

    CAssoc* FirstAssocFromBucket(UINT bucket) const {
        for (; bucket < m_nHashTableSize; ++bucket)
            if (m_pHashTable[bucket]) return m_pHashTable[bucket];
        return nullptr;
    }

    CAssoc* NewAssoc() {
        if (!m_pFreeList) AddBlockToFreeList();
        CAssoc* assoc = m_pFreeList;
        m_pFreeList = assoc->pNext;
        ++m_nCount;
        ::new (static_cast<void*>(&assoc->key)) KEY();
        ::new (static_cast<void*>(&assoc->value)) VALUE();
        return assoc;
    }

    // The block's first entry is handed out first.
    void AddBlockToFreeList() {
        CAssoc* entries = VEBlockChain::Allocate<CAssoc>(m_pBlocks, m_nBlockSize);
        for (int i = m_nBlockSize - 1; i >= 0; --i) {
            entries[i].pNext = m_pFreeList;
            m_pFreeList = &entries[i];
        }
    }

    static void DestroyElements(CAssoc* assoc) {
        assoc->key.~KEY();
        assoc->value.~VALUE();
    }
};
