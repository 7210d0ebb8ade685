#pragma once
// Counts heap allocations made through operator new while a counter is alive on this thread: the
// one counter of the tests (a steady-state frame allocates nothing) and of the benchmarks
// (allocations per frame, bench/CountingAllocator.h). Counters may nest; each counts from its own
// construction.
#include <cstddef>

namespace testsupport {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    std::size_t count() const;
    // False in sanitizer builds, where allocations are not counted.
    static bool available();
    // Called with the size of every counted allocation, on the allocating thread, before the memory
    // is taken: for benchmarks that name where allocations come from. It must not allocate itself.
    using Hook = void (*)(std::size_t size);
    static void SetHook(Hook hook);

  private:
    std::size_t start_;
};

} // namespace testsupport
