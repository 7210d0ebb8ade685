#pragma once
// Rigidbody component: puts its object (and the colliders on it and below it) under physics.
// The physics step moves the object's transform; writing the transform teleports the body.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Collider;
class PhysicsScene;

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w);

    // Takes effect at the next fixed step (gravity and drag still apply in it).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // The body's own pose; setting it teleports the body, the transform follows at the next step.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder& t) {
        t.Field("mass", &Rigidbody::mass_);
        t.Field("drag", &Rigidbody::drag_);
        t.Field("angularDrag", &Rigidbody::angularDrag_);
        t.Field("useGravity", &Rigidbody::useGravity_);
        t.Field("isKinematic", &Rigidbody::isKinematic_);
        t.Field("constraints", &Rigidbody::constraints_);
    }

    PhysicsBody* physicsBody() const { return pb_; }

  private:
    friend class PhysicsScene;
    friend class Collider;
    void Release();
    void Configure();
    void Adopt(Collider* c);
    void Detach(Collider* c);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7;
    // Kept until the body exists.
    Vector3 velocity_, angularVelocity_;

    std::weak_ptr<PhysicsScene> scene_;
    PhysicsBody* pb_ = nullptr;
    std::vector<Collider*> colliders_;
    int32_t activeIndex_ = -1;
    // The transform pose the last step wrote, to notice scripts moving the object.
    Vector3 writtenPos_;
    Quaternion writtenRot_ = Quaternion::identity();
    bool written_ = false;
};

} // namespace engine
