/*
 * Holds a collider's local shape and pose and turns them into the world shape and bounds that
 * overlap and ray tests read. The shape and pose setters end in Changed(), which marks the
 * collider dirty and queues an active static one with the world. The world later calls Resolve()
 * with the body's pose as the frame, or with the identity for a static collider.
 */
#include "engine/physics/PhysicsCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
Quaternion SafeRotation(const Quaternion& q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // The negated test also catches NaN, which fails every comparison.
    if (!(n > 1e-12f) || !std::isfinite(n)) return Quaternion::identity();
    float inv = 1.0f / std::sqrt(n);
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}
float NonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
} // namespace

void PhysicsCollider::SetCenter(const Vector3& c) {
    center_ = c;
    Changed();
}
void PhysicsCollider::SetSize(const Vector3& s) {
    size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Changed();
}
void PhysicsCollider::SetRadius(float r) {
    radius_ = NonNegative(r);
    Changed();
}
void PhysicsCollider::SetHeight(float h) {
    height_ = NonNegative(h);
    Changed();
}
void PhysicsCollider::SetDirection(int axis) {
    direction_ = axis >= 0 && axis <= 2 ? axis : 1;
    Changed();
}

void PhysicsCollider::SetPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    position_ = position;
    rotation_ = SafeRotation(rotation);
    scale_ = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Changed();
}

void PhysicsCollider::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    world_->OnColliderActiveChanged(this);
}

bool PhysicsCollider::active() const {
    return enabled_ && !destroyed_ && (!body_ || body_->enabled());
}

void PhysicsCollider::Changed() {
    // A collider on a body is resolved from the body's pose anyway, and a dirty static one is
    // either queued already or waits for activation.
    if (body_ || dirty_) {
        dirty_ = true;
        return;
    }
    dirty_ = true;
    world_->OnStaticColliderChanged(this);
}

void PhysicsCollider::Resolve(const Vector3& framePos, const Quaternion& frameRot) {
    const Vector3 pos = framePos + frameRot * position_;
    const Quaternion rot = frameRot * rotation_;
    WorldShape& s = world_shape_;
    s.type = shape_;
    s.center = pos + rot * Vector3::Scale(scale_, center_);
    switch (shape_) {
    case ColliderShape::Box:
        s.axis[0] = rot * Vector3::right();
        s.axis[1] = rot * Vector3::up();
        s.axis[2] = rot * Vector3::forward();
        s.half = Vector3::Scale(scale_, size_) * 0.5f;
        break;
    case ColliderShape::Sphere:
        s.radius = radius_ * std::max({scale_.x, scale_.y, scale_.z});
        break;
    case ColliderShape::Capsule: {
        const int d = direction_;
        // The two axes across the capsule: for d == 1 these are z (2) and x (0).
        float side = std::max(scale_[(d + 1) % 3], scale_[(d + 2) % 3]);
        s.radius = radius_ * side;
        // Half the distance between the cap centers: height 2, scale 1 and radius 0.5 give 1 - 0.5
        // = 0.5. A capsule shorter than its caps gets 0 and acts as a sphere.
        float halfCore = std::max(0.0f, height_ * scale_[d] * 0.5f - s.radius);
        Vector3 local = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
        Vector3 axis = rot * local;
        s.p0 = s.center - axis * halfCore;
        s.p1 = s.center + axis * halfCore;
        break;
    }
    }
    bounds_ = BoundsOf(s);
}

} // namespace engine
