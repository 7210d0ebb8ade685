/*
 * Gives colours and four-component vectors componentwise arithmetic and blending, as plain values
 * with no shared state. Color and Vector4 convert into each other only explicitly, and Color
 * borrows Vector4's tolerant comparison. Color32 is the storage form: FromColor clamps and rounds
 * into bytes, ToColor goes back to floats. The Lerp functions clamp t to 0..1 first, while the
 * LerpUnclamped ones extrapolate.
 */
#pragma once
// RGBA colour in floats (0..1, not clamped), its 8-bit form, and the four-component vector used for
// shader parameters. == on Color and Vector4 is approximate (squared distance below 1e-10).
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Converts implicitly with w = 0, which a matrix product treats as a direction: the
    // translation column is multiplied by 0. Pass 1 for a point that should be moved.
    constexpr Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a projected point needs its own divide first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // The limit is on the squared distance, so vectors closer than about 1e-5 are equal: a gap of
    // 0.000005 squares to 2.5e-11 and passes, 0.00002 squares to 4e-10 and does not. This equality
    // is not transitive, so don't use it for keys or sorting.
    bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }
    // Exact counterpart of ==, with no tolerance.
    bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero vector when the magnitude is at or below 1e-5.
    Vector4 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    // With a = 0, b = 10 and t = 1.5 a component becomes 15. At t = 1 rounding can leave the
    // result slightly off b.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

struct Color {
    // A default Color is fully transparent black, whereas the constructor with three numbers gives
    // alpha 1.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not pure (1, 1, 0): the green and blue parts equal 235/255 and 4/255.
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Alpha takes part in all of these operators and nothing is clamped: two opaque colours add up
    // to alpha 2, and white() * 0.5f is also half transparent.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    bool operator==(const Color& o) const { return Vector4(*this) == Vector4(o); }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // There is no range check: 0, 1 and 2 select r, g and b, and every other index, negative ones
    // included, selects alpha.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Ignores alpha, and can exceed 1 because channels are not clamped.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
};

// Lets the scalar stand on the left; the member operators cover only colour * scalar.
inline constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
inline constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel is clamped to [0, 1], scaled by 255 and rounded (ties to even).
    static Color32 FromColor(const Color& c) {
        return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    }
    // Dividing by 255 maps byte 255 to exactly 1. Converting the result back with FromColor
    // returns the same bytes, since rounding absorbs the float error.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Compares the bytes exactly, unlike == on Color.
    constexpr bool operator==(const Color32&) const = default;

    // Per channel, truncated like the byte cast it mirrors.
    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        t = Mathf::Clamp01(t);
        // The bytes are promoted to int, so q - p may be negative: from 200 to 100 at t = 0.25
        // gives 175. From 0 to 255 at 0.5 gives 127.5, cut to 127. Clamping t beforehand keeps the
        // result within a byte.
        auto mix = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t); };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

  private:
    // Clamping comes before the cast because converting a float outside the byte range is
    // undefined. For example 1.2 becomes 255, and 0.5 becomes 127.5, a tie that goes to the even
    // 128.
    static uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f)); }
};

} // namespace engine
