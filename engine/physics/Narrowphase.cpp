/*
 * Tests two shapes for overlap and reports the push that parts them. Sphere and capsule pairs
 * reduce to two spheres at the closest core points. A sphere against a box uses the closest box
 * point, or the nearest face when its centre is inside. A capsule against a box does the same from
 * its nearest core point, but turns to separating axes when the core touches the box, and two
 * boxes use separating axes throughout. The contact is meaningful only after a true result, since
 * some paths write to it before they fail.
 */
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

// The normal points from cb towards ca. Radii 1 and 0.5 with centres 1.2 apart compare 1.44 with
// 2.25 and give a depth of 0.3.
bool SpherePoints(const Vector3& ca, float ra, const Vector3& cb, float rb, Contact& out) {
    Vector3 d = ca - cb;
    float dist2 = d.sqrMagnitude();
    float rs = ra + rb;
    if (dist2 >= rs * rs) return false;
    float dist = std::sqrt(dist2);
    out.depth = rs - dist;
    // Concentric shapes have no preferred direction; push upwards.
    out.normal = dist > 1e-6f ? d / dist : Vector3::up();
    return true;
}

// Sphere (centre c, radius r) against a box.
bool SphereBox(const Vector3& c, float r, const WorldShape& box, Contact& out) {
    Vector3 l = ToBoxLocal(box, c);
    bool inside = true;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(l[i]) > box.half[i]) inside = false;
    if (inside) {
        // Leave through the nearest face.
        int best = 0;
        float bestGap = box.half[0] - std::fabs(l[0]);
        for (int i = 1; i < 3; ++i) {
            float gap = box.half[i] - std::fabs(l[i]);
            if (gap < bestGap) {
                bestGap = gap;
                best = i;
            }
        }
        // The centre must first reach the face and then clear it by a full radius: half extent 1,
        // local x 0.8 and radius 0.5 give 0.5 + 0.2 = 0.7.
        out.depth = r + bestGap;
        out.normal = l[best] >= 0 ? box.axis[best] : -box.axis[best];
        return true;
    }
    Vector3 q = ClosestPointOnBox(box, c);
    Vector3 d = c - q;
    float dist2 = d.sqrMagnitude();
    if (dist2 >= r * r) return false;
    float dist = std::sqrt(dist2);
    out.depth = r - dist;
    out.normal = d / dist;
    return true;
}

// Interval overlap of two projections on a unit axis; picks the cheaper way out for A.
struct AxisTest {
    // How far A must move along normal to part the intervals; zero or less means they do not
    // overlap.
    float depth;
    Vector3 normal;
};

// With A at 0 to 2 and B at 1.5 to 4, up is 4 and down is 0.5, so A moves 0.5 along -axis. A tie
// takes +axis.
AxisTest Overlap(float minA, float maxA, float minB, float maxB, const Vector3& axis) {
    float up = maxB - minA;   // move A along +axis
    float down = maxA - minB; // move A along -axis
    return up <= down ? AxisTest{up, axis} : AxisTest{down, -axis};
}

void ProjectBox(const WorldShape& box, const Vector3& axis, float& lo, float& hi) {
    float c = Vector3::Dot(box.center, axis);
    float e = 0;
    for (int i = 0; i < 3; ++i)
        e += box.half[i] * std::fabs(Vector3::Dot(box.axis[i], axis));
    lo = c - e;
    hi = c + e;
}

void ProjectCapsule(const WorldShape& cap, const Vector3& axis, float& lo, float& hi) {
    float a = Vector3::Dot(cap.p0, axis), b = Vector3::Dot(cap.p1, axis);
    // The radius is added unscaled, which is right only for an axis of unit length.
    lo = std::fmin(a, b) - cap.radius;
    hi = std::fmax(a, b) + cap.radius;
}

// Parameter of the capsule core point nearest the box. In box coordinates the squared distance is a
// quadratic between the parameters where the segment crosses a face plane, so each piece is solved
// exactly. On a flat stretch the piece's start wins, which keeps face normals clean.
float NearestCoreParam(const WorldShape& cap, const WorldShape& box) {
    const Vector3 a = ToBoxLocal(box, cap.p0);
    const Vector3 d = ToBoxLocal(box, cap.p1) - a;
    // Room for the worst case: 0, two planes on each of three axes, and 1.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment that does not move along this axis crosses neither of its planes, and the
        // division below would be by zero.
        if (d[i] == 0) continue;
        for (float plane : {-box.half[i], box.half[i]}) {
            float t = (plane - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i) // a handful of values: insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);
    auto sqDist = [&](float t) {
        float sum = 0;
        for (int i = 0; i < 3; ++i) {
            float v = a[i] + d[i] * t;
            float out = v > box.half[i] ? v - box.half[i] : (v < -box.half[i] ? v + box.half[i] : 0);
            sum += out * out;
        }
        return sum;
    };
    float best = 0, bestF = sqDist(0);
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        if (t1 <= t0) continue;
        // No axis changes sides between neighbouring cuts, so the midpoint shows which axes add to
        // the distance over the whole piece.
        const float mid = 0.5f * (t0 + t1);
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            float v = a[i] + d[i] * mid;
            if (v > box.half[i] || v < -box.half[i]) {
                // Each outside axis adds (off + d * t) squared. Only the t squared and t terms are
                // kept, as the constant does not move the minimum.
                float off = a[i] - (v > 0 ? box.half[i] : -box.half[i]);
                qa += d[i] * d[i];
                qb += 2 * off * d[i];
            }
        }
        // The quadratic is lowest at -qb / (2 * qa). With a = -3, d = 4 and half extent 1 on one
        // axis, the first piece is 0 to 0.5, off is -2, qa is 16 and qb is -16, giving t = 0.5,
        // where the core meets the face. A zero qa means the distance is constant over the piece.
        float t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
        float f = sqDist(t);
        if (f < bestF) {
            bestF = f;
            best = t;
        }
    }
    return best;
}

bool CapsuleBox(const WorldShape& cap, const WorldShape& box, Contact& out) {
    float t = NearestCoreParam(cap, box);
    Vector3 core = cap.p0 + (cap.p1 - cap.p0) * t;
    Vector3 q = ClosestPointOnBox(box, core);
    Vector3 d = core - q;
    float dist2 = d.sqrMagnitude();
    constexpr float kCoreEps = 1e-4f;
    // Clear of the box, the capsule acts as a sphere at the nearest core point. Any closer, d is
    // too short to give a dependable direction.
    if (dist2 > kCoreEps * kCoreEps) {
        if (dist2 >= cap.radius * cap.radius) return false;
        float dist = std::sqrt(dist2);
        out.depth = cap.radius - dist;
        out.normal = d / dist;
        return true;
    }
    // The core reaches into the box: separating axes of a box and a swept sphere.
    Vector3 axes[6];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        axes[n++] = box.axis[i];
    Vector3 dir = (cap.p1 - cap.p0).normalized();
    for (int i = 0; i < 3; ++i) {
        Vector3 c = Vector3::Cross(dir, box.axis[i]);
        float len = c.magnitude();
        // A core nearly parallel to a box axis gives a cross product with no usable direction, so
        // that axis is left out.
        if (len > 1e-4f) axes[n++] = c / len;
    }
    bool found = false;
    for (int i = 0; i < n; ++i) {
        float la, ha, lb, hb;
        ProjectCapsule(cap, axes[i], la, ha);
        ProjectBox(box, axes[i], lb, hb);
        AxisTest at = Overlap(la, ha, lb, hb, axes[i]);
        // One axis without overlap is enough to prove the shapes apart.
        if (at.depth <= 0) return false;
        if (!found || at.depth < out.depth) {
            out.depth = at.depth;
            out.normal = at.normal;
            found = true;
        }
    }
    return found;
}

bool BoxBox(const WorldShape& a, const WorldShape& b, Contact& out) {
    float bestFace = 0;
    Vector3 faceNormal;
    bool haveFace = false;
    auto test = [&](const Vector3& axis, float& depth, Vector3& normal) {
        float la, ha, lb, hb;
        ProjectBox(a, axis, la, ha);
        ProjectBox(b, axis, lb, hb);
        AxisTest at = Overlap(la, ha, lb, hb, axis);
        depth = at.depth;
        normal = at.normal;
        return depth > 0;
    };
    for (int k = 0; k < 2; ++k) {
        const WorldShape& s = k == 0 ? a : b;
        for (int i = 0; i < 3; ++i) {
            float depth;
            Vector3 normal;
            // All six face axes must overlap; the shallowest becomes the contact that the edge
            // axes have to beat.
            if (!test(s.axis[i], depth, normal)) return false;
            if (!haveFace || depth < bestFace) {
                bestFace = depth;
                faceNormal = normal;
                haveFace = true;
            }
        }
    }
    out.depth = bestFace;
    out.normal = faceNormal;
    // Edge axes win only when clearly shallower, which keeps resting contacts on faces.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
            float len = c.magnitude();
            // The length is the sine of the angle between the two edges, so near-parallel edges
            // are skipped before the division by len.
            if (len < 1e-4f) continue;
            float depth;
            Vector3 normal;
            if (!test(c / len, depth, normal)) return false;
            // Against a face depth of 0.2, an edge axis must be below 0.2 * 0.95 - 0.0001 =
            // 0.1899. After a win out.depth shrinks, so the next edge must beat that edge by the
            // same margin.
            if (depth < out.depth * 0.95f - 1e-4f) {
                out.depth = depth;
                out.normal = normal;
            }
        }
    }
    return true;
}

} // namespace

bool Penetration(const WorldShape& a, const WorldShape& b, Contact& out) {
    using S = ColliderShape;
    // SphereBox and CapsuleBox give the push for the round shape. When the box is A, the normal
    // has to be reversed to move A instead.
    auto flipped = [&](bool hit) {
        if (hit) out.normal = -out.normal;
        return hit;
    };
    switch (a.type) {
    case S::Sphere:
        switch (b.type) {
        case S::Sphere:
            return SpherePoints(a.center, a.radius, b.center, b.radius, out);
        case S::Capsule: {
            Vector3 q = b.p0 + (b.p1 - b.p0) * ClosestOnSegment(b.p0, b.p1, a.center);
            return SpherePoints(a.center, a.radius, q, b.radius, out);
        }
        case S::Box:
            return SphereBox(a.center, a.radius, b, out);
        }
        break;
    case S::Capsule:
        switch (b.type) {
        case S::Sphere: {
            Vector3 q = a.p0 + (a.p1 - a.p0) * ClosestOnSegment(a.p0, a.p1, b.center);
            return SpherePoints(q, a.radius, b.center, b.radius, out);
        }
        case S::Capsule: {
            Vector3 ca, cb;
            ClosestBetweenSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
            return SpherePoints(ca, a.radius, cb, b.radius, out);
        }
        case S::Box:
            return CapsuleBox(a, b, out);
        }
        break;
    case S::Box:
        switch (b.type) {
        case S::Sphere:
            return flipped(SphereBox(b.center, b.radius, a, out));
        case S::Capsule:
            return flipped(CapsuleBox(b, a, out));
        case S::Box:
            return BoxBox(a, b, out);
        }
        break;
    }
    // Reached only for a type value that the switches do not handle, which counts as no overlap.
    return false;
}

} // namespace engine
