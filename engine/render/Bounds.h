/*
 * Derives the corners and the full size from centre and half-size on each call, with nothing else
 * stored.
 */
#pragma once
// Axis-aligned box as centre and half-size.
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2; }
    void Encapsulate(const Vector3& p) {
        // Both corners are taken before center changes, since min() and max() read it. A span of 0
        // to 2 given 6 becomes 0 to 6: centre 3, half-size 3.
        const Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Points exactly on a face count as inside.
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

} // namespace engine
