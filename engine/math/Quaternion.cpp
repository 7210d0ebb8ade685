/*
 * Builds, blends and decomposes rotations. The direction-based builders normalise their inputs and
 * return the identity when the axis, forward or either end vector is too short, and LookRotation
 * hands an orthonormal basis to FromMatrixColumns. The blends negate one operand when the dot
 * product is negative, because q and -q are the same rotation, and normalise their result.
 * RotateTowards turns a limit in degrees into a fraction for SlerpUnclamped, relying on Angle for
 * the scale.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// X, Y and Z must be orthonormal. Each branch takes the root for a component large enough to
// divide by: w when the trace is positive, otherwise the one with the largest diagonal entry. A
// half turn about y has diagonal (-1, 1, -1), so the third branch gets s = 4 and qy = 1.
Quaternion FromMatrixColumns(const Vector3& X, const Vector3& Y, const Vector3& Z) {
    const double m00 = X.x, m10 = X.y, m20 = X.z;
    const double m01 = Y.x, m11 = Y.y, m21 = Y.z;
    const double m02 = Z.x, m12 = Z.y, m22 = Z.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion((float)qx, (float)qy, (float)qz, (float)qw).normalized();
}

// One turn is enough because the inputs lie in [-180, 180]. The small margin stops rounding noise
// below zero from jumping to almost 360: -0.001 stays, while -90 becomes 270.
float NormalizeAngle(double v) {
    if (v < -0.005729578)
        v += 360.0;
    else if (v > 359.9942704)
        v -= 360.0;
    return (float)v;
}
} // namespace

// This is Qy * Qx * Qz multiplied out over half angles: Euler(0, 90, 0) gives (0, 0.7071, 0,
// 0.7071).
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    const double hx = ex * kDeg2Rad * 0.5, hy = ey * kDeg2Rad * 0.5, hz = ez * kDeg2Rad * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    return {(float)(sx * cy * cz + cx * sy * sz), (float)(cx * sy * cz - sx * cy * sz),
            (float)(cx * cy * sz - sx * sy * cz), (float)(cx * cy * cz + sx * sy * sz)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // Without this a zero axis would give (0, 0, 0, cos h), which is not a unit quaternion.
    if (n.sqrMagnitude() == 0) return identity();
    const double h = angleDeg * kDeg2Rad * 0.5;
    const float s = (float)std::sin(h);
    return {n.x * s, n.y * s, n.z * s, (float)std::cos(h)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // For opposite vectors the cross product and 1 + d both vanish, so a half turn about a
    // perpendicular axis is used. Crossing with right fails when a lies along x, and up then
    // serves.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalising (cross, 1 + dot) gives the half-angle form without trigonometry: at 90 degrees
    // it is (c, 1) with |c| = 1, so both parts become 0.7071.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 Z = forward.normalized();
    if (Z.sqrMagnitude() == 0) return identity();
    Vector3 X = Vector3::Cross(up, Z).normalized();
    // With up parallel to forward there is no right axis, so the shortest turn from +z is used and
    // up has no say in the roll.
    if (X.sqrMagnitude() == 0) return FromToRotation(Vector3::forward(), Z);
    Vector3 Y = Vector3::Cross(Z, X);
    return FromMatrixColumns(X, Y, Z);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f - 1e-6f) return 0.0f;
    return (float)(2.0 * std::acos(std::min(d, 1.0f)) * kRad2Deg);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    double d = Dot(a, b);
    if (d < 0) {
        d = -d;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    double wa, wb;
    // sin(th) approaches 0 for nearly equal rotations, so linear weights replace the division.
    if (d > 0.9999) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double th = std::acos(std::min(d, 1.0));
        double s = std::sin(th);
        wa = std::sin((1.0 - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    Quaternion r((float)(wa * a.x + wb * b.x), (float)(wa * a.y + wb * b.y), (float)(wa * a.z + wb * b.z),
                 (float)(wa * a.w + wb * b.w));
    return r.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = Dot(a, b0) < 0 ? Quaternion(-b0.x, -b0.y, -b0.z, -b0.w) : b0;
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// The cap at 1 prevents overshoot: 90 degrees apart with a limit of 30 gives t = 1/3. The zero
// check avoids dividing by ang, and a negative limit turns away from the target.
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float ang = Angle(from, to);
    if (ang == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / ang));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1.401298e-45f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = normalized();
    // Rounding can leave w just outside [-1, 1], where acos and the root below would give NaN.
    const double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    angleDeg = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
    const double s = std::sqrt(1.0 - w * w);
    axis = s > 1e-6 ? Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                              static_cast<float>(q.z / s))
                    : Vector3::right();
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    const float m00 = 1 - 2 * (y * y + z * z), m01 = 2 * (x * y - w * z), m02 = 2 * (x * z + w * y);
    const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
    const float m20 = 2 * (x * z - w * y), m21 = 2 * (y * z + w * x), m22 = 1 - 2 * (x * x + y * y);
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Vector3 Quaternion::eulerAngles() const {
    const double X = x, Y = y, Z = z, W = w;
    const double m00 = 1 - 2 * (Y * Y + Z * Z), m01 = 2 * (X * Y - W * Z), m02 = 2 * (X * Z + W * Y);
    const double m10 = 2 * (X * Y + W * Z), m11 = 1 - 2 * (X * X + Z * Z), m12 = 2 * (Y * Z - W * X);
    const double m22 = 1 - 2 * (X * X + Y * Y);
    double ax, ay, az;
    // m12 is -sin(x). Near x = 90 or -90 the y and z turns share an axis, so the whole turn goes
    // into y and z is 0: Euler(90, 50, 20) reads back as (90, 30, 0).
    if (m12 < -1.0 + 1e-6) {
        ax = 90.0;
        ay = std::atan2(m01, m00) * kRad2Deg;
        az = 0.0;
    } else if (m12 > 1.0 - 1e-6) {
        ax = -90.0;
        ay = std::atan2(-m01, m00) * kRad2Deg;
        az = 0.0;
    } else {
        ax = std::asin(-m12) * kRad2Deg;
        ay = std::atan2(m02, m22) * kRad2Deg;
        az = std::atan2(m10, m11) * kRad2Deg;
    }
    return {NormalizeAngle(ax), NormalizeAngle(ay), NormalizeAngle(az)};
}

} // namespace engine
