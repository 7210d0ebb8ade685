#pragma once
// Ray against a single world shape.
#include "engine/physics/Geometry.h"

namespace engine {

// dir must be unit length. A ray that starts inside the shape does not hit it.
// On a hit within [0, maxDist] sets the distance and the outward surface normal.
bool RayShape(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDist, float& dist,
              Vector3& normal);

} // namespace engine
