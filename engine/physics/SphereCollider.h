#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Sphere; the radius is scaled by the largest component of the object's scale.
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    static void Describe(TypeBuilder& t) {
        DescribeBase(t);
        t.Field("radius", &SphereCollider::radius_);
    }

  protected:
    ColliderShape shapeType() const override { return ColliderShape::Sphere; }
    void ApplyShape(PhysicsCollider& pc) const override;

  private:
    float radius_ = 0.5f;
};

} // namespace engine
