#pragma once
// Allocation counts for benchmarks that report heap allocations per frame or step, through the one
// counter the tests use (tests/support/AllocationCounter, linked into every benchmark program): a
// counter alive for the whole program on the main thread, read before and after the measured part.
#include "tests/support/AllocationCounter.h"

#include <atomic>

struct BenchAllocations {
    testsupport::AllocationCounter counter;
    long load(std::memory_order = std::memory_order_relaxed) const {
        return static_cast<long>(counter.count());
    }
};
inline BenchAllocations g_allocations;
