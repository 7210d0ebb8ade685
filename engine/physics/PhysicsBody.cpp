/*
 * Collects what callers ask of a body between steps and leaves the integration to PhysicsWorld.
 * Each ForceMode has its own sum, because Force and Acceleration are later scaled by dt while
 * Impulse and VelocityChange are not. Pose targets wait in the same way, except that a later call
 * replaces an earlier one.
 */
#include "engine/physics/PhysicsBody.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsBody::AddForce(const Vector3& f, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        force_ += f;
        break;
    case ForceMode::Acceleration:
        accel_ += f;
        break;
    case ForceMode::Impulse:
        impulse_ += f;
        break;
    case ForceMode::VelocityChange:
        deltaV_ += f;
        break;
    }
}

void PhysicsBody::AddTorque(const Vector3& t, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        torque_ += t;
        break;
    case ForceMode::Acceleration:
        angAccel_ += t;
        break;
    case ForceMode::Impulse:
        angImpulse_ += t;
        break;
    case ForceMode::VelocityChange:
        deltaW_ += t;
        break;
    }
}

void PhysicsBody::MovePosition(const Vector3& p) {
    targetPos_ = p;
    hasTargetPos_ = true;
}

void PhysicsBody::MoveRotation(const Quaternion& q) {
    targetRot_ = q;
    hasTargetRot_ = true;
}

void PhysicsBody::SetEnabled(bool on) {
    if (on == enabled_) return;
    // Set before the call: the world asks each collider's active(), which reads this flag.
    enabled_ = on;
    world_->OnBodyEnabledChanged(this);
}

float PhysicsBody::SafeMass() const {
    // A zero, negative or broken mass would blow velocities up; use the smallest sane mass.
    return std::isfinite(mass) && mass > 1e-7f ? mass : 1e-7f;
}

void PhysicsBody::ClearAccumulators() {
    force_ = accel_ = impulse_ = deltaV_ = Vector3::zero();
    torque_ = angAccel_ = angImpulse_ = deltaW_ = Vector3::zero();
}

} // namespace engine
