/*
 * SetSize stores the edge lengths before calling ShapeChanged; ApplyShape passes centre and size
 * to the physics collider.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

void BoxCollider::ApplyShape(PhysicsCollider& pc) const {
    pc.SetCenter(center_);
    pc.SetSize(size_);
}

REGISTER_COMPONENT(BoxCollider);

} // namespace engine
