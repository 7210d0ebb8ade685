/*
 * Supplies inline vector arithmetic, interpolation and limiting for three and two components.
 * Vectors are plain values, and the static helpers return new ones. Lengths are compared as
 * squares where possible, so a root is taken only when a division needs it, and near-zero lengths
 * are caught before dividing in the normalising, projecting and angle code. SmoothDamp alone keeps
 * state from call to call, in a velocity that the caller owns and passes back each time.
 */
#pragma once
// Three-component float vector in the engine's left-handed frame (+x right, +y up, +z forward).
#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Every index other than 0 and 1 selects z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // Approximate equality: squared distance below 1e-10. Use Equals for exact comparison.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Shares the tolerance of ==, so vectors 0.000001 apart do not count as different. A NaN
    // component makes == false and this true.
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return (float)std::sqrt((double)sqrMagnitude()); }
    // Zero vector when the magnitude is at or below 1e-5.
    Vector3 normalized() const {
        // The cutoff avoids dividing by zero and scaling rounding noise up to a unit direction.
        // Callers such as Quaternion::AngleAxis detect a degenerate input by testing for the zero
        // result.
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Plain component formula; in this left-handed frame cross(right, up) = forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // A t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // Moves along the straight line and returns t itself once it is in reach, so repeated calls
    // settle exactly on the target. From the origin to (3, 4, 0) with a step of 2, the distance is
    // 5 and the result (1.2, 1.6, 0). A negative maxDelta moves away from t.
    static Vector3 MoveTowards(const Vector3& c, const Vector3& t, float maxDelta) {
        Vector3 d = t - c;
        float sq = d.sqrMagnitude();
        // The zero test protects the division below, and the sign test keeps a negative step from
        // passing as a positive reach once squared.
        if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return t;
        float dist = std::sqrt(sq);
        return c + d / dist * maxDelta;
    }
    // Degrees in [0, 180].
    static float Angle(const Vector3& from, const Vector3& to) {
        // Multiplying the squared lengths in double needs one root instead of two and cannot
        // overflow as a float product could.
        double denom = std::sqrt((double)from.sqrMagnitude() * (double)to.sqrMagnitude());
        if (denom < 1e-15) return 0;
        double d = Dot(from, to) / denom;
        // Rounding can push the cosine slightly past 1 in size, where acos returns NaN.
        d = d < -1 ? -1 : (d > 1 ? 1 : d);
        return (float)(std::acos(d) * 57.29577951308232);
    }
    // The sign tells on which side the cross product lies relative to axis: right to up about
    // forward is +90, and up to right is -90. A zero dot product, as with exactly opposite
    // vectors, counts as positive.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        return Dot(axis, Cross(from, to)) >= 0 ? a : -a;
    }
    // Dividing by the squared length means n need not be a unit vector: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& n) {
        float sq = n.sqrMagnitude();
        if (sq < 1.401298e-45f) return zero();
        return n * (Dot(v, n) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
        float sq = n.sqrMagnitude();
        // A zero normal defines no plane, so v comes back unchanged, whereas Project returns zero.
        if (sq < 1.401298e-45f) return v;
        return v - n * (Dot(v, n) / sq);
    }
    // Shortens v without turning it: (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0). maxLength
    // should be non-negative because the test squares it.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // n must be a unit vector, or the reflected part is scaled by its squared length. Reflecting
    // (1, -1, 0) off up gives a dot product of -1 and the result (1, 1, 0).
    static constexpr Vector3 Reflect(const Vector3& d, const Vector3& n) { return d - n * (2 * Dot(n, d)); }
    // Critically damped spring (the vector form of Mathf::SmoothDamp); velocity is carried by the caller.
    // Pass the frame's deltaTime and INFINITY for an unlimited maxSpeed. Never overshoots the target.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // The floor keeps omega finite when smoothTime is zero or negative.
        smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // A cheap approximation of exp(-x): x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        Vector3 change = current - target;
        const float sq = change.sqrMagnitude();
        // Limiting the remaining distance is what limits the speed. An infinite maxSpeed makes
        // this test false, so change stays as it is.
        if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
        // The spring now aims at a point within the limit, so the true target has to be saved
        // beforehand for the overshoot test.
        target = current - change;
        const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
        // temp must be computed first, since it needs the velocity from before this update.
        currentVelocity = (currentVelocity - temp * omega) * e;
        Vector3 output = target + (change + temp) * e;
        // A positive dot product means the output lies beyond the real target as seen from
        // current. Snapping to it and clearing the velocity stops the spring from swinging back.
        if (Dot(originalTarget - current, output - originalTarget) > 0) {
            output = originalTarget;
            currentVelocity = zero();
        }
        return output;
    }
    // Works per component, so the result may equal neither input. With fmin, and fmax below, a NaN
    // loses to a number.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // This and the conversion below are implicit, so either type can be passed for the other: (1,
    // 2, 3) becomes (1, 2) and returns as (1, 2, 0). The arithmetic operators are members, so the
    // left operand decides whether a mixed sum keeps z.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, 0}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return (float)std::sqrt((double)sqrMagnitude()); }
    Vector2 normalized() const {
        // Uses the same cutoff as Vector3, so short vectors give zero rather than a noisy
        // direction.
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 MoveTowards(const Vector2& c, const Vector2& t, float maxDelta) {
        Vector2 d = t - c;
        float sq = d.sqrMagnitude();
        // The guards match Vector3::MoveTowards: (0, 0) towards (0, 10) with a step of 4 fails
        // both and yields (0, 4).
        if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return t;
        return c + d / std::sqrt(sq) * maxDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned degrees in [0, 180], 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        double denom = std::sqrt((double)from.sqrMagnitude() * (double)to.sqrMagnitude());
        if (denom < 1e-15) return 0;
        double d = Dot(from, to) / denom;
        // Keeps acos within its domain after rounding.
        d = d < -1 ? -1 : (d > 1 ? 1 : d);
        return (float)(std::acos(d) * 57.29577951308232);
    }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // Clamping keeps the result between a and b, which LerpUnclamped does not promise.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
};

inline constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

} // namespace engine
