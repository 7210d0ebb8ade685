#pragma once
// Counts heap allocations made through operator new while a counter is alive on this thread, for
// tests that check a steady-state frame allocates nothing.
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
};

} // namespace testsupport
