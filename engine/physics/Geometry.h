#pragma once
// World-space shapes and the small geometric helpers the narrow phase and ray casts share.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct Aabb {
    Vector3 min;
    Vector3 max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Expanded(float by) const { return {min - Vector3(by, by, by), max + Vector3(by, by, by)}; }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
    }
};

// A collider resolved into world space: scale and pose are already applied.
struct WorldShape {
    ColliderShape type = ColliderShape::Sphere;
    Vector3 center;                                      // box and sphere centre, capsule midpoint
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // box axes, unit length
    Vector3 half;                                        // box half extents
    Vector3 p0, p1;                                      // capsule core segment
    float radius = 0;                                    // sphere and capsule radius
};

Aabb BoundsOf(const WorldShape& s);

// Box-local coordinates of a world point and back.
Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p);
Vector3 FromBoxLocal(const WorldShape& box, const Vector3& l);

// Closest point of the box to p (p itself when inside).
Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p);

// Parameter in [0, 1] of the point of segment a-b closest to p.
float ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

// Closest points between segments p0-p1 and q0-q1; returns them through ca and cb.
void ClosestBetweenSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1,
                            Vector3& ca, Vector3& cb);

} // namespace engine
