#pragma once
// Rotation quaternion (x, y, z, w), w scalar. Euler angles are degrees applied Z, then X, then Y
// about the fixed axes: Euler(x,y,z) = Qy * Qx * Qz. The product a*b applies b first in world terms.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    // Default-constructed is (0,0,0,0), not the identity.
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees in [0, 180]; exactly 0 when |dot| > 1 - 1e-6.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    // Angle in degrees [0, 360] and unit axis; the axis is (1, 0, 0) when there is no rotation.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Canonical Euler triple, each component in [0, 360) (tiny negatives down to -0.0057 kept).
    Vector3 eulerAngles() const;

    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates v by the matrix built directly from the components (no normalisation).
    Vector3 operator*(const Vector3& v) const;

    // True iff dot(a, b) > 1 - 1e-6, so q == -q is false.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

} // namespace engine
