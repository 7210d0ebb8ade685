#pragma once
// Scalar helpers with the engine's exact rules: no swap in Clamp, Sign(0) = +1, ties-to-even Round,
// unwrapped LerpAngle. Trigonometry takes radians and, like Sqrt/Round/Floor/Ceil, computes in double
// and rounds the result to float, so results can differ by one ulp from the single-precision C calls.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <type_traits>

namespace engine {

// Argument lists that mix integers and floating-point values (Clamp(f, 0, 1)) or use doubles: they take the
// float overloads, as the scripting language's implicit conversions do, instead of being ambiguous.
template <typename... T>
concept MixedReal = (std::is_arithmetic_v<T> && ...) && (std::is_floating_point_v<T> || ...) &&
                    !(std::is_same_v<T, float> && ...);

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // Smallest positive subnormal float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // --- clamping and interpolation ---
    // No swap when min > max: the min test wins.
    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    template <typename A, typename B, typename C>
    requires MixedReal<A, B, C>
    static constexpr float Clamp(A v, B min, C max) {
        return Clamp(static_cast<float>(v), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    // t wrapped into [0, length]; rounding can give exactly length.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) { return length - Abs(Repeat(t, length * 2.0f) - length); }
    // Shortest signed difference in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // The result is not wrapped: LerpAngle(350, 10, 0.5) = 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // A negative maxDelta moves away and never arrives.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    // Blend between two values (not the shader edge function).
    static constexpr float SmoothStep(float from, float to, float t) {
        float u = Clamp01(t);
        float u2 = u * u, u3 = u2 * u;
        return to * (3.0f * u2 - 2.0f * u3) + from * (1.0f - 3.0f * u2 + 2.0f * u3);
    }
    // Critically damped spring towards target. currentVelocity is carried between calls by the caller;
    // pass the frame's deltaTime (and Infinity for an unlimited maxSpeed). Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // --- comparison and sign ---
    static constexpr bool Approximately(float a, float b) {
        float scale = 1e-6f * Max(Abs(a), Abs(b));
        return Abs(b - a) < Max(scale, Epsilon * 8.0f);
    }
    // +1 for zero and negative zero.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    // Abs(INT_MIN) wraps to INT_MIN, as the scripting language does.
    static constexpr int Abs(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    template <typename A, typename B>
    requires MixedReal<A, B>
    static constexpr float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
    template <typename A, typename B>
    requires MixedReal<A, B>
    static constexpr float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }
    template <typename A>
    requires MixedReal<A>
    static constexpr float Abs(A a) { return Abs(static_cast<float>(a)); }
    // Empty lists give 0.
    static float Min(std::initializer_list<float> v) {
        return MinOf(std::span<const float>(v.begin(), v.size()));
    }
    static float Max(std::initializer_list<float> v) {
        return MaxOf(std::span<const float>(v.begin(), v.size()));
    }
    static int Min(std::initializer_list<int> v) { return MinOf(std::span<const int>(v.begin(), v.size())); }
    static int Max(std::initializer_list<int> v) { return MaxOf(std::span<const int>(v.begin(), v.size())); }
    static float MinOf(std::span<const float> v);
    static float MaxOf(std::span<const float> v);
    static int MinOf(std::span<const int> v);
    static int MaxOf(std::span<const int> v);

    // --- rounding (double precision inside, ties to even) ---
    static float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
    static float Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }
    static float Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }
    // Out-of-range results saturate and NaN gives 0 (see Numeric.h).
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static double RoundHalfEven(double v);

    // --- powers and trigonometry (radians) ---
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), p)); }
    static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float base) {
        return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
    }
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
    static float Sin(float r) { return static_cast<float>(std::sin(static_cast<double>(r))); }
    static float Cos(float r) { return static_cast<float>(std::cos(static_cast<double>(r))); }
    static float Tan(float r) { return static_cast<float>(std::tan(static_cast<double>(r))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }

    // --- integers ---
    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v; 0 for v <= 0, and 2^30 for anything above it.
    static int NextPowerOfTwo(int v);
};

} // namespace engine
