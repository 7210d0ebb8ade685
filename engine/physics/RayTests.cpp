/*
 * Finds where a ray first enters a sphere, box or capsule by solving each shape in closed form.
 * RayShape picks the solver from the shape type and applies maxDist once, to whatever distance
 * comes back. The solvers rely on dir being unit length, so the parameter t is the distance
 * itself.
 */
#include "engine/physics/RayTests.h"

#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

// Solves t*t + 2*b*t + cc = 0 for the nearer root. Radius 1 at the origin, ray from (0,0,-3) along
// +z: cc = 8, b = -3, disc = 1, so t = 3 - 1 = 2.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& dir, float& t) {
    Vector3 m = o - c;
    float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0) return false; // starts inside
    float b = Vector3::Dot(m, dir);
    if (b > 0) return false; // pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    // Outside the sphere and facing it, the root can drop below zero only through rounding.
    if (t < 0) t = 0;
    return true;
}

// Clips the ray against the three pairs of faces in box space; tmin is the last entry, tmax the
// first exit. With half 1, lo (-3,0,0) and ld (1,0,0), x gives t1 = 2 and t2 = 4, so the hit is at
// 2 with normal -axis[0].
bool RayBox(const WorldShape& box, const Vector3& o, const Vector3& dir, float& t, Vector3& normal) {
    Vector3 lo = ToBoxLocal(box, o);
    Vector3 ld(Vector3::Dot(dir, box.axis[0]), Vector3::Dot(dir, box.axis[1]),
               Vector3::Dot(dir, box.axis[2]));
    float tmin = -kInfinity, tmax = kInfinity;
    int enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the axis either rules out a
        // hit or sets no limit.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -box.half[i] || lo[i] > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-box.half[i] - lo[i]) * inv;
        float t2 = (box.half[i] - lo[i]) * inv;
        float sign = -1; // entering through the -half face
        if (t1 > t2) {
            float tmp = t1;
            t1 = t2;
            t2 = tmp;
            sign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    if (enterAxis < 0 || tmin < 0) return false; // starts inside, or box behind
    t = tmin;
    normal = box.axis[enterAxis] * enterSign;
    return true;
}

// Tests the side as an endless cylinder cut to the segment, then a sphere at each end, and keeps
// the nearest hit.
bool RayCapsule(const WorldShape& cap, const Vector3& o, const Vector3& dir, float& t, Vector3& normal) {
    const Vector3 a = cap.p0, d = cap.p1 - cap.p0;
    const float r = cap.radius;
    Vector3 q = a + d * ClosestOnSegment(a, cap.p1, o);
    if ((o - q).sqrMagnitude() <= r * r) return false; // starts inside
    bool hit = false;
    float best = kInfinity;
    const float dd = d.sqrMagnitude();
    if (dd > 1e-12f) {
        Vector3 m = o - a;
        // Removing the part along the axis leaves a circle test in the plane across it. nPerp is
        // not unit length, so qa stays in the quadratic.
        Vector3 mPerp = m - d * (Vector3::Dot(m, d) / dd);
        Vector3 nPerp = dir - d * (Vector3::Dot(dir, d) / dd);
        float qa = nPerp.sqrMagnitude();
        if (qa > 1e-12f) {
            float qb = Vector3::Dot(mPerp, nPerp);
            float qc = mPerp.sqrMagnitude() - r * r;
            float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                float tc = (-qb - std::sqrt(disc)) / qa;
                // Fraction along the segment; outside 0..1 the point lies past an end, where only
                // the end spheres count.
                float s = (Vector3::Dot(m, d) + tc * Vector3::Dot(dir, d)) / dd;
                if (tc >= 0 && s >= 0 && s <= 1) {
                    best = tc;
                    Vector3 p = o + dir * tc;
                    normal = (p - (a + d * s)).normalized();
                    hit = true;
                }
            }
        }
    }
    // These also cover what the side test skips: a ray along the axis and a segment of no length.
    for (const Vector3& c : {cap.p0, cap.p1}) {
        float ts;
        if (RaySphere(c, r, o, dir, ts) && ts < best) {
            best = ts;
            normal = (o + dir * ts - c).normalized();
            hit = true;
        }
    }
    t = best;
    return hit;
}

} // namespace

bool RayShape(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDist, float& dist,
              Vector3& normal) {
    float t = 0;
    bool hit = false;
    switch (s.type) {
    case ColliderShape::Sphere:
        hit = RaySphere(s.center, s.radius, origin, dir, t);
        if (hit) normal = (origin + dir * t - s.center).normalized();
        break;
    case ColliderShape::Box:
        hit = RayBox(s, origin, dir, t, normal);
        break;
    case ColliderShape::Capsule:
        hit = RayCapsule(s, origin, dir, t, normal);
        break;
    }
    // A hit beyond maxDist has already written normal, so it means something only when true is
    // returned.
    if (!hit || t > maxDist) return false;
    dist = t;
    return true;
}

} // namespace engine
