/*
 * The setters store a value and call ShapeChanged, which hands all four shape values to the
 * physics collider if there is one; otherwise Awake applies them later.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::ApplyShape(PhysicsCollider& pc) const {
    pc.SetCenter(center_);
    pc.SetRadius(radius_);
    pc.SetHeight(height_);
    pc.SetDirection(direction_);
}

REGISTER_COMPONENT(CapsuleCollider);

} // namespace engine
