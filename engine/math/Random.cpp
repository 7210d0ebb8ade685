#include "engine/math/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {
Random::State MakeSeeded(uint32_t seed) {
    // Expand the seed with the MT19937 initialisation recurrence so nearby seeds diverge.
    Random::State s{};
    uint32_t v = seed;
    for (auto& word : s) {
        v = 1812433253u * (v ^ (v >> 30)) + 1u;
        word = v;
    }
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    return s;
}

Random::State& Global() {
    static Random::State state = MakeSeeded(std::random_device{}());
    return state;
}
} // namespace

void Random::InitState(int32_t seed) {
    Global() = MakeSeeded(static_cast<uint32_t>(seed));
}
Random::State Random::GetState() {
    return Global();
}
void Random::SetState(const State& s) {
    Global() = s;
}

uint32_t Random::NextUInt() {
    State& s = Global();
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(min - static_cast<int64_t>(NextUInt() % span));
}

float Random::value() {
    // 23 random bits over 2^23 - 1 steps, so both 0 and 1 are reachable.
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // In double so huge spans do not overflow, clamped so rounding never leaves [min, max].
    const double t = value();
    const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return std::clamp(static_cast<float>(v), min, max);
}

} // namespace engine
