#pragma once
// Small shared pieces of the effects: the fade step, the triangle wave the pulsing lights follow,
// and the effects' own random numbers (so an effect never moves the game's random sequence, which
// seeded runs replay).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fx {

// x moves towards target by the fraction clamp(rate * dt, 0, 1) of the gap.
inline float Approach(float x, float target, float rate, float dt) {
    return x + (target - x) * std::clamp(rate * dt, 0.0f, 1.0f);
}

// Goes lo -> hi -> lo once per period (lo at t = 0).
inline float Triangle(float t, float lo, float hi, float period) {
    if (period <= 0) return lo;
    float p = std::fmod(t, period) / period;
    if (p < 0) p += 1;
    const float k = p < 0.5f ? p * 2 : 2 - p * 2;
    return lo + (hi - lo) * k;
}

// A power effect's fade: towards 1 while the power is on, towards 0 otherwise.
struct Fade {
    float v = 0;
    void Step(bool on, float rateIn, float rateOut, float dt) {
        v = Approach(v, on ? 1.0f : 0.0f, on ? rateIn : rateOut, dt);
    }
    bool shown() const { return v > 0.001f; }
};

// xorshift; never zero.
class Random {
  public:
    explicit Random(std::uint32_t seed = 0x9E3779B9u) : s_(seed ? seed : 1) {}
    float value() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    // Closed range.
    float Range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // Half-open range [lo, hi).
    int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        const int n = hi - lo;
        return lo + std::min(n - 1, static_cast<int>(value() * static_cast<float>(n)));
    }

  private:
    std::uint32_t s_;
};

} // namespace fx
