#pragma once
// A collision shape of the physics world: static when it has no body, else carried by its body.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/physics/Geometry.h"

namespace engine {

class PhysicsWorld;

class PhysicsCollider {
  public:
    ColliderShape shape() const { return shape_; }

    // Shape parameters in the collider's own frame, before scale.
    const Vector3& center() const { return center_; }
    const Vector3& size() const { return size_; } // box
    float radius() const { return radius_; }      // sphere, capsule
    float height() const { return height_; }      // capsule, end to end
    int direction() const { return direction_; }  // capsule axis: 0 x, 1 y, 2 z
    void SetCenter(const Vector3& c);
    void SetSize(const Vector3& s);
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);

    // Pose of the collider: in world space when static, relative to the body when attached.
    // Scale is the world scale; a sphere takes the largest component, like a capsule's radius.
    void SetPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale = Vector3::one());
    const Vector3& posePosition() const { return position_; }
    const Quaternion& poseRotation() const { return rotation_; }
    const Vector3& poseScale() const { return scale_; }

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on) { isTrigger_ = on; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, alive and, when attached, on an enabled body.
    bool active() const;
    bool destroyed() const { return destroyed_; }

    PhysicsBody* attachedBody() const { return body_; }
    uint32_t id() const { return id_; }

    // Shape and bounds as of the last step or query.
    const WorldShape& worldShape() const { return world_shape_; }
    const Aabb& bounds() const { return bounds_; }

    // Free slot for the owner (the scene's Collider component).
    void* userData = nullptr;

  private:
    friend class PhysicsWorld;
    PhysicsCollider(PhysicsWorld* world, ColliderShape shape, uint32_t id, uint32_t slot)
        : world_(world), shape_(shape), id_(id), slot_(slot) {}

    void Changed();
    // Resolves the shape at the given world pose of its frame.
    void Resolve(const Vector3& framePos, const Quaternion& frameRot);

    PhysicsWorld* world_;
    ColliderShape shape_;
    uint32_t id_;
    uint32_t slot_;
    Vector3 center_;
    Vector3 size_{1, 1, 1};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
    Vector3 position_;
    Quaternion rotation_ = Quaternion::identity();
    Vector3 scale_{1, 1, 1};
    bool isTrigger_ = false;
    int layer_ = 0;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool dirty_ = true;
    PhysicsBody* body_ = nullptr;
    int32_t listIndex_ = -1; // index in the world's active list for its kind

    WorldShape world_shape_;
    Aabb bounds_;
};

} // namespace engine
