#include "tests/robustness/AllocationWatch.h"

#include <stdlib.h>

#include <atomic>
#include <new>

namespace {

std::atomic<size_t> g_largest(0);

void Note(size_t size) {
    size_t seen = g_largest.load();
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
}

}  // namespace

void ResetLargestAllocation() {
    g_largest = 0;
}

size_t LargestAllocation() {
    return g_largest.load();
}

void* operator new(size_t size) {
    Note(size);
    void* memory = malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* operator new[](size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    free(memory);
}

void operator delete[](void* memory) noexcept {
    free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    free(memory);
}

void operator delete[](void* memory, size_t) noexcept {
    free(memory);
}
