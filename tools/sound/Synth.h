#pragma once
// Small synthesis kit of the sound tool: oscillators, envelopes, filters and a seeded noise source.
// Everything is plain float maths with fixed seeds, so a recipe renders the same samples every time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

using Buffer = std::vector<float>;

// xorshift32: the tool's only randomness.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 1u) {}
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Uni() { return (float)(Next() >> 8) / 16777216.0f; } // 0..1
    float Bi() { return Uni() * 2 - 1; }                       // -1..1
    int Below(int n) { return (int)(Next() % (std::uint32_t)n); }
};

enum class Wave { Sine, Square, Saw, Triangle };

inline float Osc(Wave w, float phase) { // phase in cycles
    const float p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(kTau * p);
    case Wave::Square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Triangle:
        return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Attack-decay envelope with an optional sustain hold: rises over `a`, holds `hold`, falls
// exponentially with time constant `d`.
inline float AD(float t, float a, float hold, float d) {
    if (t < 0) return 0;
    if (t < a) return t / a;
    t -= a;
    if (t < hold) return 1;
    return std::exp(-(t - hold) / d);
}

// Linear fade-in/out at both ends of a buffer of `n` samples (avoids clicks).
inline float Edges(int i, int n, int fade) {
    return std::min({1.0f, (float)i / (float)fade, (float)(n - 1 - i) / (float)fade});
}

inline float MidiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

// One-pole low-pass; `cutoff` in Hz.
struct LowPass {
    float y = 0;
    float Step(float x, float cutoff, float rate) {
        const float a = 1 - std::exp(-kTau * std::max(cutoff, 1.0f) / rate);
        y += a * (x - y);
        return y;
    }
};

// State-variable filter: band-pass and low-pass outputs with resonance (q 0.5..20).
struct Svf {
    float low = 0, band = 0;
    float Band(float x, float cutoff, float q, float rate) {
        const float f = 2 * std::sin(kPi * std::min(cutoff, rate * 0.2f) / rate);
        const float high = x - low - band / q;
        band += f * high;
        low += f * band;
        return band;
    }
};

// A phase that follows a changing frequency.
struct Phase {
    float p = 0;
    float Step(float hz, float rate) {
        const float out = p;
        p += hz / rate;
        if (p > 1e4f) p -= std::floor(p);
        return out;
    }
};

inline void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : b)
            v *= peak / m;
}

// Adds `src` into `dst` at `at` samples (growing dst as needed), scaled by `gain`.
inline void Mix(Buffer& dst, const Buffer& src, std::size_t at = 0, float gain = 1) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += src[i] * gain;
}

} // namespace synth
