/*
 * Computes bounds, box-space conversions and closest points for world-space shapes. Box queries
 * project onto the box's unit axes, where the box is axis-aligned and clamping each coordinate is
 * enough. Segment queries work with parameters clamped to 0 to 1 and treat near-zero lengths as
 * points, which avoids dividing by zero.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Aabb BoundsOf(const WorldShape& s) {
    switch (s.type) {
    case ColliderShape::Sphere: {
        Vector3 r(s.radius, s.radius, s.radius);
        return {s.center - r, s.center + r};
    }
    case ColliderShape::Capsule: {
        Vector3 r(s.radius, s.radius, s.radius);
        return {Vector3::Min(s.p0, s.p1) - r, Vector3::Max(s.p0, s.p1) + r};
    }
    case ColliderShape::Box:
    default: {
        // Absolute values add up the reach of each box axis along x, y and z. Half extents of 1
        // turned 45 degrees about z give 0.707 + 0.707 = 1.414 in both x and y.
        Vector3 e;
        for (int i = 0; i < 3; ++i) {
            e.x += std::fabs(s.axis[i].x) * s.half[i];
            e.y += std::fabs(s.axis[i].y) * s.half[i];
            e.z += std::fabs(s.axis[i].z) * s.half[i];
        }
        return {s.center - e, s.center + e};
    }
    }
}

Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) {
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

Vector3 FromBoxLocal(const WorldShape& box, const Vector3& l) {
    return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p) {
    Vector3 l = ToBoxLocal(box, p);
    for (int i = 0; i < 3; ++i)
        l[i] = std::clamp(l[i], -box.half[i], box.half[i]);
    return FromBoxLocal(box, l);
}

float ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 1e-12f) return 0;
    return std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

void ClosestBetweenSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1,
                            Vector3& ca, Vector3& cb) {
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        ca = p0;
        cb = q0;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments bring denom to about zero and leave no single best s, so the start
            // is taken and t is worked out from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // This is the best t on the second line for the chosen s. If it falls outside 0 to 1,
            // it is pinned to that end and s is solved again for the end point.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    ca = p0 + d1 * s;
    cb = q0 + d2 * t;
}

} // namespace engine
