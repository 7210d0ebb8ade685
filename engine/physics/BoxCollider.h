#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Oriented box; size is the full edge length before scale.
class BoxCollider : public Collider {
  public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

    static void Describe(TypeBuilder& t) {
        DescribeBase(t);
        t.Field("size", &BoxCollider::size_);
    }

  protected:
    ColliderShape shapeType() const override { return ColliderShape::Box; }
    void ApplyShape(PhysicsCollider& pc) const override;

  private:
    Vector3 size_{1, 1, 1};
};

} // namespace engine
