#pragma once
// A doubly linked list whose nodes come from blocks of ten and are reused
// through a free list. Elements are stored by value; plain records and
// pointers are the usual elements, and a list of pointers never deletes what
// they point to. The list has no lock of its own (see VELckList).
#include <new>

#include "base/VEBlockChain.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class VEList {
public:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

    VEList()
        : m_pNodeHead(nullptr), m_pNodeTail(nullptr), m_nCount(0), m_pNodeFree(nullptr),
          m_pBlocks(nullptr), m_nBlockSize(10) {}
    ~VEList() { RemoveAll(); }

    VEList(const VEList&) = delete;
    VEList& operator=(const VEList&) = delete;

    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    // Iteration walks pNext from the head node.
    CNode* GetHeadNode() const { return m_pNodeHead; }
    CNode* GetTailNode() const { return m_pNodeTail; }
    // Blocks of nodes allocated now (diagnostics).
    int GetBlockCount() const { return VEBlockChain::Count(m_pBlocks); }

    CNode* AddTail(ARG_TYPE newElement) {
        CNode* node = NewNode(m_pNodeTail, nullptr);
        node->data = newElement;
        if (m_pNodeTail)
            m_pNodeTail->pNext = node;
        else
            m_pNodeHead = node;
        m_pNodeTail = node;
        return node;
    }

    // Appends every element of the other list, in its order.
    void AddTail(const VEList& other) {
        for (CNode* node = other.m_pNodeHead; node; node = node->pNext) AddTail(node->data);
    }

    // Unlinks the head and returns its element. An empty list gives a
    // default element and stays as it is.
    TYPE RemoveHead() {
        if (!m_pNodeHead) return TYPE();
        CNode* old = m_pNodeHead;
        TYPE element = old->data;
        m_pNodeHead = old->pNext;
        if (m_pNodeHead)
            m_pNodeHead->pPrev = nullptr;
        else
            m_pNodeTail = nullptr;
        FreeNode(old);
        return element;
    }

    void RemoveAt(CNode* node) {
        if (node == m_pNodeHead)
            m_pNodeHead = node->pNext;
        else
            node->pPrev->pNext = node->pNext;
        if (node == m_pNodeTail)
            m_pNodeTail = node->pPrev;
        else
            node->pNext->pPrev = node->pPrev;
        FreeNode(node);
    }

    // Forgets every node and releases every block.
    void RemoveAll() {
        for (CNode* node = m_pNodeHead; node; node = node->pNext) node->data.~TYPE();
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
        m_pNodeFree = nullptr;
        VEBlockChain::FreeAll(m_pBlocks);
    }

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
    CNode* m_pNodeFree;
    void* m_pBlocks;
    int m_nBlockSize;

private:
    CNode* NewNode(CNode* pPrev, CNode* pNext) {
        if (!m_pNodeFree) AddBlockToFreeList();
        CNode* node = m_pNodeFree;
        m_pNodeFree = node->pNext;
        node->pPrev = pPrev;
        node->pNext = pNext;
        ++m_nCount;
        ::new (static_cast<void*>(&node->data)) TYPE();
        return node;
    }

    // The block's first node is handed out first.
    void AddBlockToFreeList() {
        CNode* nodes = VEBlockChain::Allocate<CNode>(m_pBlocks, m_nBlockSize);
        for (int i = m_nBlockSize - 1; i >= 0; --i) {
            nodes[i].pNext = m_pNodeFree;
            m_pNodeFree = &nodes[i];
        }
    }

    // An emptied list gives all of its blocks back.
    void FreeNode(CNode* node) {
        node->data.~TYPE();
        node->pNext = m_pNodeFree;
        m_pNodeFree = node;
        if (--m_nCount == 0) RemoveAll();
    }
};
