#pragma once
// The scripting language's integer and conversion rules, without C++ undefined behaviour:
// - float -> int casts truncate towards zero; out-of-range values saturate and NaN gives 0
//   (what the phones' processors do; the language itself leaves it unspecified);
// - ConvertToInt32 rounds to nearest, ties to even, then saturates the same way;
// - 32-bit arithmetic wraps (two's complement);
// - integer division truncates and the remainder takes the dividend's sign.
// Division by zero, which throws in the language, returns 0 here and logs an error so the fault is seen
// without taking the game down. INT_MIN / -1 wraps to INT_MIN (remainder 0), as ARM hardware gives it.
// Use TryDiv/TryRem where the caller wants to handle the failure itself.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

constexpr int32_t TruncToInt(double v) {
    if (v != v) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
constexpr int32_t TruncToInt(float v) {
    return TruncToInt(static_cast<double>(v));
}

constexpr int64_t TruncToInt64(double v) {
    if (v != v) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Rounds half to even: ConvertToInt32(2.5) = 2, ConvertToInt32(3.5) = 4.
int32_t ConvertToInt32(double v);
inline int32_t ConvertToInt32(float v) {
    return ConvertToInt32(static_cast<double>(v));
}

constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t WrapNeg(int32_t a) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

// std::nullopt on division by zero; INT_MIN / -1 wraps.
constexpr std::optional<int32_t> TryDiv(int32_t a, int32_t b) {
    if (b == 0) return std::nullopt;
    if (b == -1) return WrapNeg(a);
    return a / b;
}
constexpr std::optional<int32_t> TryRem(int32_t a, int32_t b) {
    if (b == 0) return std::nullopt;
    if (b == -1) return 0;
    return a % b;
}

// -7 / 2 = -3. Division by zero logs an error and gives 0.
int32_t IntDiv(int32_t a, int32_t b);
// -7 % 3 = -1, 7 % -3 = 1. Division by zero logs an error and gives 0.
int32_t IntRem(int32_t a, int32_t b);

// Float remainder with the dividend's sign: FloatRem(-5.5, 2) = -1.5. x % 0 is NaN.
inline float FloatRem(float a, float b) {
    return std::fmod(a, b);
}
inline double FloatRem(double a, double b) {
    return std::fmod(a, b);
}

} // namespace engine
