#pragma once
// Ties one scene to a physics world: keeps the active colliders and bodies, syncs their poses with
// the transforms around every fixed step and hands trigger notifications to both objects' components.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class PhysicsScene {
  public:
    explicit PhysicsScene(Scene* scene);
    ~PhysicsScene();

    // The physics of a scene, made on first use; it lives as long as the scene's physics-step hook.
    static std::shared_ptr<PhysicsScene> Of(Scene* scene);

    PhysicsWorld& world() { return world_; }
    Scene* scene() const { return scene_; }

    // Transforms to physics, one world step, physics back to transforms, then trigger notifications.
    void Step(float dt);
    // Sees the transforms as they are now, also while the game is paused.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    // Brings every active collider and body up to its transform.
    void SyncTransforms();

    void AddActive(Collider* c);
    void RemoveActive(Collider* c);
    void AddActive(Rigidbody* b);
    void RemoveActive(Rigidbody* b);

    size_t activeColliderCount() const { return colliders_.size(); }

    // Brings one collider (or body) up to its transform.
    void SyncCollider(Collider* c);
    void SyncBody(Rigidbody* b);

  private:
    void WriteBack(Rigidbody* b);
    void Deliver();

    Scene* scene_;
    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
};

} // namespace engine
