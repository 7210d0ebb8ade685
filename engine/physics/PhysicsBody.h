#pragma once
// A rigid body of the physics world. Plain data the world reads every fixed step.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class PhysicsBody {
  public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7; // rad/s
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Principal moments in the body's own axes (kg m^2); the default is a unit cube of mass 1.
    Vector3 inertiaTensor{1.0f / 6, 1.0f / 6, 1.0f / 6};

    Vector3 velocity;
    Vector3 angularVelocity; // rad/s, world axes

    // World pose; writing it teleports the body.
    Vector3 position;
    Quaternion rotation = Quaternion::identity();

    // Free slot for the owner (the scene's Rigidbody component).
    void* userData = nullptr;

    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose at the next step; the way kinematic bodies are driven.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    uint32_t id() const { return id_; }
    const std::vector<PhysicsCollider*>& colliders() const { return colliders_; }

  private:
    friend class PhysicsWorld;
    PhysicsBody(PhysicsWorld* world, uint32_t id) : world_(world), id_(id) {}

    float SafeMass() const;
    void ClearAccumulators();

    PhysicsWorld* world_;
    uint32_t id_;
    bool enabled_ = true;
    bool destroyed_ = false;
    std::vector<PhysicsCollider*> colliders_;

    Vector3 force_, accel_, impulse_, deltaV_;
    Vector3 torque_, angAccel_, angImpulse_, deltaW_;
    bool hasTargetPos_ = false, hasTargetRot_ = false;
    Vector3 targetPos_;
    Quaternion targetRot_ = Quaternion::identity();
};

} // namespace engine
