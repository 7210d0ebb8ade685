#pragma once
// End point of a rail and the heading with which the following tile must be placed.
#include "engine/math/Vector3.h"

struct StepInfo {
    engine::Vector3 position;
    float rotation = 0; // yaw in degrees
};
