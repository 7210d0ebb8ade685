#pragma once
// Collider components: the scene side of a physics collider. Shape values are scene-set fields; the
// collider follows its transform and rides on the nearest Rigidbody above it (or on its own object).
#include <cstdint>
#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsScene;
class Rigidbody;
struct RaycastHit;

class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);

    // The body carrying this collider, or null for a static one.
    Rigidbody* attachedRigidbody() const { return body_; }
    // World bounds as of the last physics step or query.
    Aabb bounds() const;
    // Ray against this collider only (rays starting inside it miss).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the physics glue.
    PhysicsCollider* physicsCollider() const { return pc_; }

  protected:
    virtual ColliderShape shapeType() const = 0;
    // Copies the shape fields into the physics collider.
    virtual void ApplyShape(PhysicsCollider& pc) const = 0;
    void ShapeChanged();
    static void DescribeBase(TypeBuilder& t) {
        t.Field("isTrigger", &Collider::isTrigger_);
        t.Field("center", &Collider::center_);
    }

    bool isTrigger_ = false;
    Vector3 center_;

  private:
    friend class PhysicsScene;
    friend class Rigidbody;
    void Release();

    std::weak_ptr<PhysicsScene> scene_;
    PhysicsCollider* pc_ = nullptr;
    Rigidbody* body_ = nullptr;
    int32_t activeIndex_ = -1;
    bool poseValid_ = false;
    Matrix4x4 lastMatrix_;
};

} // namespace engine
