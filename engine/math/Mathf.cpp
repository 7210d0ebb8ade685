/*
 * Implements the longer scalar helpers: damped motion, extremes of a list, rounding and powers of
 * two. Nothing is stored here; the damping velocity lives with the caller. The angle version
 * reduces to the plain one, and the integer conversions round in double before TruncToInt narrows
 * the result.
 */
#include "engine/math/Mathf.h"

#include "engine/math/Numeric.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the target closer. With maxSpeed 10 and smoothTime 0.5 the gap is at
    // most 5, so going from 0 to 100 aims at 5 in this step. The real target is kept for the
    // overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never overshoot; the velocity is zeroed rather than divided by deltaTime (which may be 0).
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Moves the target to the nearest equivalent angle: from 350 to 10 it becomes 370. The result
    // is not wrapped back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::MinOf(std::span<const float> v) {
    if (v.empty()) return 0.0f;
    float m = v[0];
    for (float f : v.subspan(1))
        if (f < m) m = f;
    return m;
}

float Mathf::MaxOf(std::span<const float> v) {
    if (v.empty()) return 0.0f;
    // Starting from the first element rather than 0 keeps all-negative lists right: {-3, -1} gives
    // -1.
    float m = v[0];
    for (float f : v.subspan(1))
        if (f > m) m = f;
    return m;
}

int Mathf::MinOf(std::span<const int> v) {
    if (v.empty()) return 0;
    int m = v[0];
    for (int i : v.subspan(1))
        if (i < m) m = i;
    return m;
}

int Mathf::MaxOf(std::span<const int> v) {
    if (v.empty()) return 0;
    int m = v[0];
    for (int i : v.subspan(1))
        if (i > m) m = i;
    return m;
}

double Mathf::RoundHalfEven(double v) {
    // Beyond 2^52 every double is already a whole number.
    if (!std::isfinite(v) || std::fabs(v) >= 4503599627370496.0) return v;
    // 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and goes up to 4; -2.5 has
    // floor -3 and goes up to -2.
    double r = std::floor(v);
    const double frac = v - r; // exact
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Keep the sign of negative values that round to zero (-0.4 -> -0).
    return r == 0.0 ? std::copysign(0.0, v) : r;
}

int Mathf::RoundToInt(float f) {
    return TruncToInt(RoundHalfEven(f));
}
int Mathf::FloorToInt(float f) {
    return TruncToInt(std::floor(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
    return TruncToInt(std::ceil(static_cast<double>(f)));
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 0) return 0;
    int p = 1;
    // 5 gives 8 and 8 stays 8. The second condition stops at 2^30, as one more shift would not fit
    // an int.
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}

} // namespace engine
