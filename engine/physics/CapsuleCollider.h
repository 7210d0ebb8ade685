/*
 * Adds radius, height and direction to the shared collider fields and exposes them by name through
 * Describe.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Capsule along one local axis (direction 0 x, 1 y, 2 z); height runs end to end.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    static void Describe(TypeBuilder& t) {
        // Registers isTrigger and center, which live in the base class.
        DescribeBase(t);
        t.Field("radius", &CapsuleCollider::radius_);
        t.Field("height", &CapsuleCollider::height_);
        t.Field("direction", &CapsuleCollider::direction_);
    }

  protected:
    // Read in Awake when the physics collider is created, so the type is fixed from then on.
    ColliderShape shapeType() const override { return ColliderShape::Capsule; }
    void ApplyShape(PhysicsCollider& pc) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

} // namespace engine
