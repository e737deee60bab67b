#pragma once
// Node storage shared by VEList and VEMap: nodes are allocated a block at a
// time. Every block starts with a pointer to the block allocated before it,
// so the whole chain is released by walking those pointers.
#include <stddef.h>

#include <new>

namespace VEBlockChain {

// Room before the first node: one pointer, widened to the node's alignment.
template <class Node>
constexpr size_t HeaderSize() {
    return alignof(Node) > sizeof(void*) ? alignof(Node) : sizeof(void*);
}

// Allocates a block of `count` nodes, links it at the front of the chain and
// returns its first node. The nodes are raw storage.
template <class Node>
Node* Allocate(void*& pBlocks, int count) {
    char* block = static_cast<char*>(::operator new(HeaderSize<Node>() + sizeof(Node) * count));
    *reinterpret_cast<void**>(block) = pBlocks;
    pBlocks = block;
    return reinterpret_cast<Node*>(block + HeaderSize<Node>());
}

inline void FreeAll(void*& pBlocks) {
    while (pBlocks) {
        void* next = *static_cast<void**>(pBlocks);
        ::operator delete(pBlocks);
        pBlocks = next;
    }
}

inline int Count(const void* pBlocks) {
    int count = 0;
    for (; pBlocks; pBlocks = *static_cast<void* const*>(pBlocks)) ++count;
    return count;
}

}  // namespace VEBlockChain
