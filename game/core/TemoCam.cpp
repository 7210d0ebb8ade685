/*
 * Eases an object's yaw towards a triangle wave of game time.
 */
#include "game/core/TemoCam.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

#include <cmath>

using engine::Mathf;

float TemoCam::TargetYaw(float t) {
    const float a = Mathf::Repeat(t, 12.0f);
    // Time 0 gives -3, 6 gives 3, 9 gives 0.
    return 3.0f - std::fabs(a - 6.0f);
}

void TemoCam::LateUpdate() {
    engine::Vector3 e = transform()->eulerAngles();
    // DeltaAngle takes the short way across 0/360.
    e.y +=
        Mathf::DeltaAngle(e.y, TargetYaw(engine::Time::time())) * Mathf::Clamp01(engine::Time::deltaTime());
    transform()->SetEulerAngles(e);
}

REGISTER_COMPONENT(TemoCam);
