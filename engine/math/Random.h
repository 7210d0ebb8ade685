#pragma once
// The one process-wide random generator (xorshift128), seeded from the OS at start-up.
// Integer ranges exclude the upper bound; float ranges include both ends.
#include <array>
#include <cstdint>

namespace engine {

class Random {
  public:
    using State = std::array<uint32_t, 4>;

    static void InitState(int32_t seed);
    static State GetState();
    static void SetState(const State& s);

    // [min, max); min when equal; (max, min] when min > max.
    static int Range(int min, int max);
    // [min, max] inclusive, arguments swapped when min > max.
    static float Range(float min, float max);
    // [0, 1] inclusive.
    static float value();
    // Raw 32 random bits.
    static uint32_t NextUInt();
};

} // namespace engine
