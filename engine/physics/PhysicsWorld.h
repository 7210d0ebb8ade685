#pragma once
// Deterministic rigid-body world: bodies, colliders, trigger overlaps and ray casts, advanced in
// fixed steps. Objects are owned by the world and handed out as stable pointers.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"

namespace engine {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity{0, -9.81f, 0};
    // Whether ray casts report triggers when the caller leaves it to the world.
    bool queriesHitTriggers = true;
    // Push-out passes per body and step.
    int solverIterations = 4;

    PhysicsBody* CreateBody();
    // The body's colliders stay and become static.
    void DestroyBody(PhysicsBody* body);
    PhysicsCollider* CreateCollider(ColliderShape shape);
    void DestroyCollider(PhysicsCollider* collider);
    // Carries the collider with the body (nullptr makes it static again). Its pose becomes relative
    // to the body, so set it again after attaching.
    void Attach(PhysicsCollider* collider, PhysicsBody* body);

    // One fixed step of dt seconds. Afterwards triggerEvents() lists this step's notifications.
    void Step(float dt);
    const std::vector<TriggerReport>& triggerEvents() const { return events_; }

    // Nearest hit along the ray within maxDistance; rays starting inside a collider do not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, PhysicsHit& hit,
                 float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const { return (layerMasks_[layer1] >> layer2) & 1u; }
    // Bit j of masks[i] set: layers i and j collide. The matrix should be symmetric.
    void SetLayerCollisionMasks(const uint32_t (&masks)[32]);

    // Ray against one collider only, at its current pose.
    bool RaycastCollider(PhysicsCollider* collider, const Vector3& origin, const Vector3& direction,
                         PhysicsHit& hit, float maxDistance = kInfinity);

    size_t activeStaticCount() const { return statics_.size(); }
    size_t activeBodyColliderCount() const { return bodyColliders_.size(); }
    // Colliders currently overlapping in trigger pairs (as of the last step).
    size_t overlapCount() const { return pairs_.size(); }

  private:
    friend class PhysicsBody;
    friend class PhysicsCollider;

    struct Pair {
        uint64_t key; // lower id in the high half
        PhysicsCollider* a;
        PhysicsCollider* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };

    void OnBodyEnabledChanged(PhysicsBody* body);
    void OnColliderActiveChanged(PhysicsCollider* c);
    void OnStaticColliderChanged(PhysicsCollider* c);

    void Activate(PhysicsCollider* c);
    void Deactivate(PhysicsCollider* c);
    void RefreshActive(PhysicsCollider* c);
    void DropPairs(const PhysicsCollider* c);
    void ResolveBodyShapes(PhysicsBody* body, const Vector3& pos, const Quaternion& rot);
    void FlushStatics();
    void FreePending();

    void IntegrateVelocity(PhysicsBody* body, float dt);
    void SolveAndMove(PhysicsBody* body, float dt);
    bool DeepestContact(PhysicsBody* body, Contact& best);
    void FindTriggerPairs();
    void EmitEvents();
    bool PairWanted(const PhysicsCollider* a, const PhysicsCollider* b) const;
    void AddPair(PhysicsCollider* a, PhysicsCollider* b);

    std::vector<std::unique_ptr<PhysicsCollider>> colliderSlots_;
    std::vector<uint32_t> freeColliderSlots_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_; // creation order
    std::vector<std::unique_ptr<PhysicsCollider>> deadColliders_;
    std::vector<std::unique_ptr<PhysicsBody>> deadBodies_;
    uint32_t nextColliderId_ = 1;
    uint32_t nextBodyId_ = 1;

    BroadPhaseGrid grid_;
    std::vector<PhysicsCollider*> statics_;       // active static colliders
    std::vector<PhysicsCollider*> bodyColliders_; // active colliders carried by bodies
    std::vector<PhysicsCollider*> dirtyStatics_;

    std::vector<Pair> pairs_;    // overlapping trigger pairs of the last step, sorted
    std::vector<Pair> newPairs_; // scratch for the current step
    std::vector<TriggerReport> events_;
    std::vector<uint32_t> query_;

    uint32_t layerMasks_[32];
};

} // namespace engine
