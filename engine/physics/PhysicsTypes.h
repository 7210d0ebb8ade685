#pragma once
// Small value types shared by the physics world, its bodies and colliders.
#include <cstdint>
#include <limits>

#include "engine/math/Vector3.h"

namespace engine {

class PhysicsBody;
class PhysicsCollider;

// How AddForce / AddTorque turn their argument into a velocity change during the next step.
enum class ForceMode {
    Force,          // dv = F * dt / m
    Acceleration,   // dv = a * dt
    Impulse,        // dv = J / m (applied at once)
    VelocityChange, // dv as given (applied at once)
};

// Bit flags; position freezes act on world axes, rotation freezes on world axes too.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) != 0;
}

enum class ColliderShape { Box, Sphere, Capsule };

// Whether ray casts report trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct PhysicsHit {
    PhysicsCollider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

enum class TriggerPhase { Enter, Stay, Exit };

// One trigger notification of a step; `a` has the lower collider id.
struct TriggerReport {
    TriggerPhase phase;
    PhysicsCollider* a;
    PhysicsCollider* b;
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

} // namespace engine
