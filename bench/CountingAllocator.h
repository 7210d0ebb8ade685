#pragma once
// Counting allocator for benchmarks that report heap allocations per frame or step: every
// allocation in the process goes through the replaced operator new. Include it from exactly one
// source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long> g_allocations{0};

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
