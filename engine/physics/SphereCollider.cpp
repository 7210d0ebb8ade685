/*
 * Stores a sphere's radius and passes it, with the shared centre, to the physics collider.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::ApplyShape(PhysicsCollider& pc) const {
    pc.SetCenter(center_);
    pc.SetRadius(radius_);
}

REGISTER_COMPONENT(SphereCollider);

} // namespace engine
