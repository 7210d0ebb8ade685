#pragma once
// Exact overlap tests between two world shapes.
#include "engine/physics/Geometry.h"

namespace engine {

// Separation of two overlapping shapes: moving A by normal * depth separates them.
struct Contact {
    Vector3 normal;
    float depth = 0;
};

// True when the shapes overlap with a positive depth; touching shapes do not overlap.
bool Penetration(const WorldShape& a, const WorldShape& b, Contact& out);

} // namespace engine
