/*
 * Simulates rigid bodies and finds trigger overlaps, with static colliders in a grid and colliders
 * on bodies in a flat list. Step() frees what was destroyed earlier, resolves changed statics,
 * applies pose targets, moves the dynamic bodies and then compares trigger pairs with those of the
 * step before. An active collider is in one of the two lists, statics_ or bodyColliders_, at
 * listIndex_, which is -1 while it is inactive. Contact, trigger and ray tests read resolved world
 * shapes, so a changed pose has to be resolved before them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RayTests.h"

namespace engine {
namespace {

// Used on contact pushes as well as on velocities, so a contact cannot shift a body along a frozen
// axis.
Vector3 FreezeLinear(Vector3 v, RigidbodyConstraints c) {
    if (HasFlag(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

Vector3 FreezeAngular(Vector3 w, RigidbodyConstraints c) {
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}

// Applies the inverse of the body's inertia (principal moments in its own axes) to a world vector.
Vector3 ApplyInverseInertia(const PhysicsBody& b, const Vector3& t) {
    // In the body's axes the inertia is just three divisors, so the vector is turned there and
    // back. With the default moments of 1/6, a torque of 1 about one axis gives 6 rad/s^2.
    Vector3 local = Quaternion::Inverse(b.rotation) * t;
    for (int i = 0; i < 3; ++i) {
        float inertia = b.inertiaTensor[i];
        // A zero, negative or non-finite moment gives no turning about that axis instead of an
        // infinite one.
        local[i] = std::isfinite(inertia) && inertia > 1e-7f ? local[i] / inertia : 0;
    }
    return b.rotation * local;
}

Quaternion IntegrateRotation(const Quaternion& q, const Vector3& w, float dt) {
    if (w.x == 0 && w.y == 0 && w.z == 0) return q;
    // First-order step q + (w * dt / 2) * q, with spin on the left because w is in world axes.
    // From the identity, w.y = 2 and dt = 0.02 give y = 0.02, a turn of about 0.04 rad.
    // Normalizing removes the length that the sum adds.
    Quaternion spin(w.x * dt * 0.5f, w.y * dt * 0.5f, w.z * dt * 0.5f, 0);
    Quaternion d = spin * q;
    return Quaternion(q.x + d.x, q.y + d.y, q.z + d.z, q.w + d.w).normalized();
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
    // The per-step lists keep their capacity; starting with room for a busy step means they
    // rarely grow during play (a growth is an allocation in the middle of a run).
    constexpr size_t kStepRoom = 256;
    pairs_.reserve(kStepRoom);
    newPairs_.reserve(kStepRoom);
    events_.reserve(kStepRoom);
    query_.reserve(kStepRoom);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsBody* PhysicsWorld::CreateBody() {
    // Held by pointer so that a body's address stays the same when the vector grows. Plain new is
    // used because make_unique cannot reach the private constructor.
    bodies_.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(this, nextBodyId_++)));
    return bodies_.back().get();
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    if (!body || body->destroyed_ || body->world_ != this) return;
    // Colliders left behind keep their place in the world.
    while (!body->colliders_.empty()) {
        PhysicsCollider* c = body->colliders_.back();
        // The world pose is worked out while the link to the body still exists. SetPose() follows
        // Attach() because only then is the pose taken as world space and an active collider
        // queued for the grid.
        Vector3 p = body->position + body->rotation * c->position_;
        Quaternion r = body->rotation * c->rotation_;
        Attach(c, nullptr);
        c->SetPose(p, r, c->scale_);
    }
    body->destroyed_ = true;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return b.get() == body; });
    deadBodies_.push_back(std::move(*it));
    bodies_.erase(it);
}

PhysicsCollider* PhysicsWorld::CreateCollider(ColliderShape shape) {
    uint32_t slot;
    // Slots are reused while ids keep counting up, so a new collider in an old slot does not share
    // the old one's pair keys.
    if (!freeColliderSlots_.empty()) {
        slot = freeColliderSlots_.back();
        freeColliderSlots_.pop_back();
    } else {
        slot = uint32_t(colliderSlots_.size());
        colliderSlots_.emplace_back();
    }
    colliderSlots_[slot].reset(new PhysicsCollider(this, shape, nextColliderId_++, slot));
    PhysicsCollider* c = colliderSlots_[slot].get();
    // Active from the start at its default pose; a later SetPose() queues it to be resolved again.
    Activate(c);
    return c;
}

void PhysicsWorld::DestroyCollider(PhysicsCollider* c) {
    if (!c || c->destroyed_ || c->world_ != this) return;
    // Has to run before body_ is cleared, because Deactivate() picks the list and the grid removal
    // by body_.
    if (c->listIndex_ >= 0) Deactivate(c);
    if (c->body_) {
        auto& list = c->body_->colliders_;
        list.erase(std::find(list.begin(), list.end(), c));
        c->body_ = nullptr;
    }
    // A queued entry would dangle once the collider is freed at the next step.
    dirtyStatics_.erase(std::remove(dirtyStatics_.begin(), dirtyStatics_.end(), c), dirtyStatics_.end());
    c->destroyed_ = true;
    // Kept alive until the next step so notifications already handed out stay readable.
    deadColliders_.push_back(std::move(colliderSlots_[c->slot_]));
    freeColliderSlots_.push_back(c->slot_);
}

void PhysicsWorld::Attach(PhysicsCollider* c, PhysicsBody* body) {
    if (!c || c->destroyed_ || c->body_ == body) return;
    if (body && (body->destroyed_ || body->world_ != this)) return;
    // Taken off under the old owner and listed again under the new one by RefreshActive(). This
    // also drops its trigger pairs, so an overlap that goes on is reported as Enter again.
    if (c->listIndex_ >= 0) Deactivate(c);
    if (c->body_) {
        auto& list = c->body_->colliders_;
        list.erase(std::find(list.begin(), list.end(), c));
    }
    c->body_ = body;
    if (body) body->colliders_.push_back(c);
    c->dirty_ = true;
    RefreshActive(c);
}

void PhysicsWorld::OnBodyEnabledChanged(PhysicsBody* body) {
    for (PhysicsCollider* c : body->colliders_)
        RefreshActive(c);
}

void PhysicsWorld::OnColliderActiveChanged(PhysicsCollider* c) {
    RefreshActive(c);
}

void PhysicsWorld::OnStaticColliderChanged(PhysicsCollider* c) {
    // An inactive collider needs no entry, since Activate() resolves it.
    if (c->listIndex_ >= 0) dirtyStatics_.push_back(c);
}

void PhysicsWorld::RefreshActive(PhysicsCollider* c) {
    bool should = c->active();
    bool is = c->listIndex_ >= 0;
    if (should && !is) Activate(c);
    if (!should && is) Deactivate(c);
}

void PhysicsWorld::Activate(PhysicsCollider* c) {
    if (c->body_) {
        c->Resolve(c->body_->position, c->body_->rotation);
        c->listIndex_ = int32_t(bodyColliders_.size());
        bodyColliders_.push_back(c);
    } else {
        c->Resolve(Vector3::zero(), Quaternion::identity());
        c->listIndex_ = int32_t(statics_.size());
        statics_.push_back(c);
        grid_.Insert(c->slot_, c->bounds_);
    }
    c->dirty_ = false;
}

void PhysicsWorld::Deactivate(PhysicsCollider* c) {
    auto& list = c->body_ ? bodyColliders_ : statics_;
    // The last entry fills the gap. The index of c is reset after that, because c may be the last
    // entry itself.
    PhysicsCollider* last = list.back();
    list[c->listIndex_] = last;
    last->listIndex_ = c->listIndex_;
    list.pop_back();
    c->listIndex_ = -1;
    if (!c->body_) grid_.Remove(c->slot_);
    // Switching a collider off ends its overlaps silently, so no exit reaches a pooled object.
    DropPairs(c);
}

void PhysicsWorld::DropPairs(const PhysicsCollider* c) {
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.a == c || p.b == c; }),
        pairs_.end());
}

void PhysicsWorld::FlushStatics() {
    // Called by Step() and by both ray casts, so shape changes made between steps show up in
    // queries. A collider listed twice is just resolved twice.
    for (PhysicsCollider* c : dirtyStatics_) {
        if (c->listIndex_ < 0 || c->body_) continue; // resolved again when activated
        c->Resolve(Vector3::zero(), Quaternion::identity());
        c->dirty_ = false;
        grid_.Update(c->slot_, c->bounds_);
    }
    dirtyStatics_.clear();
}

void PhysicsWorld::FreePending() {
    deadColliders_.clear();
    deadBodies_.clear();
}

void PhysicsWorld::ResolveBodyShapes(PhysicsBody* body, const Vector3& pos, const Quaternion& rot) {
    for (PhysicsCollider* c : body->colliders_)
        if (c->listIndex_ >= 0) c->Resolve(pos, rot);
}

void PhysicsWorld::Step(float dt) {
    // Freeing and clearing go together, ahead of the dt check: old events may point at the
    // colliders freed here.
    FreePending();
    events_.clear();
    // Written as a negation so that NaN is refused too. Forces and pose targets are kept for the
    // next valid step.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    FlushStatics();

    // Kinematic bodies move first so dynamic bodies meet them where they are this step.
    for (auto& b : bodies_) {
        if (!b->enabled_) continue;
        PhysicsBody* body = b.get();
        // Dynamic bodies take targets as well: they jump there with their velocity unchanged and
        // are then integrated from that pose.
        if (body->hasTargetPos_) body->position = body->targetPos_;
        if (body->hasTargetRot_) body->rotation = body->targetRot_.normalized();
        body->hasTargetPos_ = body->hasTargetRot_ = false;
        // Kinematic bodies are not integrated, so their forces are dropped here instead of piling
        // up until the body turns dynamic.
        if (body->isKinematic) body->ClearAccumulators();
        ResolveBodyShapes(body, body->position, body->rotation);
    }
    for (auto& b : bodies_) {
        // Bodies are solved one after another: this one meets earlier bodies at their new pose and
        // later ones where they started. A contact moves only the body being solved.
        if (!b->enabled_ || b->isKinematic) continue;
        IntegrateVelocity(b.get(), dt);
        SolveAndMove(b.get(), dt);
    }

    FindTriggerPairs();
    EmitEvents();
}

void PhysicsWorld::IntegrateVelocity(PhysicsBody* b, float dt) {
    const float m = b->SafeMass();
    Vector3 v = b->velocity;
    // Force and acceleration are scaled by dt, impulse and velocity change are not. With mass 2
    // and dt 0.02, a force of 10 adds 0.1 and an impulse of 10 adds 5.
    v = v + (b->force_ / m + b->accel_) * dt + b->impulse_ / m + b->deltaV_;
    if (b->useGravity) v = v + gravity * dt;
    // Drag 0.5 at dt 0.02 keeps 0.99 of the velocity. The clamp stops a large drag from reversing
    // it: drag 60 would give 1 - 1.2 = -0.2.
    v = v * std::max(0.0f, 1 - b->drag * dt);
    b->velocity = FreezeLinear(v, b->constraints);

    Vector3 w = b->angularVelocity;
    w = w + (ApplyInverseInertia(*b, b->torque_) + b->angAccel_) * dt +
        ApplyInverseInertia(*b, b->angImpulse_) + b->deltaW_;
    w = w * std::max(0.0f, 1 - b->angularDrag * dt);
    // A negative limit counts as 0, which stops the turning.
    w = Vector3::ClampMagnitude(w, std::max(0.0f, b->maxAngularVelocity));
    b->angularVelocity = FreezeAngular(w, b->constraints);
    b->ClearAccumulators();
}

// Contacts are solved on the moved pose: the body is pushed out of what it entered (deepest first,
// which keeps it on top of flush seams between track pieces) and loses the velocity pointing into
// each surface. No bounce, no friction.
void PhysicsWorld::SolveAndMove(PhysicsBody* b, float dt) {
    Vector3 v = b->velocity;
    Vector3 p = b->position + v * dt;
    const Quaternion q = IntegrateRotation(b->rotation, b->angularVelocity, dt);
    ResolveBodyShapes(b, p, q);
    for (int i = 0; i < solverIterations; ++i) {
        Contact c;
        // Reads the shapes resolved just before, so each push has to be followed by a resolve at
        // the new p. That also leaves the shapes at the final pose for the trigger tests.
        if (!DeepestContact(b, c)) break;
        Vector3 push = FreezeLinear(c.normal * c.depth, b->constraints);
        // With the push frozen away, the next round would find the same contact again, so the loop
        // ends.
        if (push.sqrMagnitude() <= 0 || !Finite(push)) break;
        p += push;
        float vn = Vector3::Dot(v, c.normal);
        // Only motion into the surface is removed: v = (3, -4, 0) on a floor with normal (0, 1, 0)
        // has vn = -4 and becomes (3, 0, 0). A body already leaving keeps its velocity.
        if (vn < 0) v = FreezeLinear(v - c.normal * vn, b->constraints);
        ResolveBodyShapes(b, p, q);
    }
    b->position = p;
    b->rotation = q;
    b->velocity = v;
}

bool PhysicsWorld::DeepestContact(PhysicsBody* body, Contact& best) {
    bool found = false;
    auto consider = [&](const PhysicsCollider* mine, const PhysicsCollider* other) {
        if (other->isTrigger_ || !LayersCollide(mine->layer_, other->layer_)) return;
        if (!mine->bounds_.Overlaps(other->bounds_)) return;
        Contact k;
        // The argument order matters: the caller moves the body along the contact normal, so it
        // has to point out of the other shape. On equal depth the first contact found stays.
        if (Penetration(mine->world_shape_, other->world_shape_, k) && (!found || k.depth > best.depth)) {
            best = k;
            found = true;
        }
    };
    for (PhysicsCollider* mine : body->colliders_) {
        if (mine->listIndex_ < 0 || mine->isTrigger_) continue;
        // A scratch list shared with FindTriggerPairs(), cleared before each query.
        query_.clear();
        grid_.Query(mine->bounds_, query_);
        for (uint32_t slot : query_)
            consider(mine, colliderSlots_[slot].get());
        // Colliders on bodies are not in the grid, so they are all walked; those of the same body
        // are left out.
        for (PhysicsCollider* other : bodyColliders_)
            if (other->body_ != body) consider(mine, other);
    }
    return found;
}

bool PhysicsWorld::PairWanted(const PhysicsCollider* a, const PhysicsCollider* b) const {
    // One trigger is enough to make a pair. The cheap layer and bounds checks come before the
    // exact shape test.
    return (a->isTrigger_ || b->isTrigger_) && LayersCollide(a->layer_, b->layer_) &&
           a->bounds_.Overlaps(b->bounds_);
}

void PhysicsWorld::AddPair(PhysicsCollider* a, PhysicsCollider* b) {
    // Lower id first, so a pair gets the same key whichever way round it was found: ids 7 and 3
    // give (3 << 32) | 7.
    if (b->id_ < a->id_) std::swap(a, b);
    newPairs_.push_back({(uint64_t(a->id_) << 32) | b->id_, a, b});
}

// Every trigger pair has at least one collider on a body, so static pairs are never tested.
void PhysicsWorld::FindTriggerPairs() {
    newPairs_.clear();
    for (size_t i = 0; i < bodyColliders_.size(); ++i) {
        PhysicsCollider* a = bodyColliders_[i];
        query_.clear();
        grid_.Query(a->bounds_, query_);
        // Filled by Penetration() but not used; only its yes or no counts here.
        Contact k;
        for (uint32_t slot : query_) {
            PhysicsCollider* s = colliderSlots_[slot].get();
            if (PairWanted(a, s) && Penetration(a->world_shape_, s->world_shape_, k)) AddPair(a, s);
        }
        // Starting after i tests each two body colliders once, and colliders on the same body do
        // not pair.
        for (size_t j = i + 1; j < bodyColliders_.size(); ++j) {
            PhysicsCollider* b = bodyColliders_[j];
            if (b->body_ != a->body_ && PairWanted(a, b) && Penetration(a->world_shape_, b->world_shape_, k))
                AddPair(a, b);
        }
    }
    // EmitEvents() walks both lists side by side and depends on ascending keys.
    std::sort(newPairs_.begin(), newPairs_.end());
}

void PhysicsWorld::EmitEvents() {
    // Merges the sorted old and new pairs: a key only in the old list is an Exit, only in the new
    // list an Enter, in both a Stay. Old keys 1, 2 and new keys 2, 3 give Exit 1, Stay 2, Enter 3.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < newPairs_.size()) {
        if (j == newPairs_.size() || (i < pairs_.size() && pairs_[i].key < newPairs_[j].key)) {
            events_.push_back({TriggerPhase::Exit, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i == pairs_.size() || newPairs_[j].key < pairs_[i].key) {
            events_.push_back({TriggerPhase::Enter, newPairs_[j].a, newPairs_[j].b});
            ++j;
        } else {
            events_.push_back({TriggerPhase::Stay, newPairs_[j].a, newPairs_[j].b});
            ++i;
            ++j;
        }
    }
    // The new pairs become the old ones for the next step. Swapping keeps the capacity of both
    // lists.
    pairs_.swap(newPairs_);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, PhysicsHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    // Refuses a zero direction and a negative or NaN distance; an infinite distance is allowed.
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0) || !Finite(origin)) return false;
    FlushStatics();
    // Body poses can be written between steps, so their shapes are resolved again before the test.
    for (auto& b : bodies_)
        if (b->enabled_) ResolveBodyShapes(b.get(), b->position, b->rotation);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    bool found = false;
    float best = maxDistance;
    auto test = [&](PhysicsCollider* c) {
        if (!((layerMask >> c->layer_) & 1u) || (c->isTrigger_ && !hitTriggers)) return;
        float d;
        Vector3 n;
        // Each hit shortens the reach for the shapes after it. On equal distance the first one
        // tested stays, so a static collider wins over one on a body.
        if (RayShape(c->world_shape_, origin, dir, best, d, n) && (!found || d < best)) {
            best = d;
            hit.collider = c;
            hit.distance = d;
            hit.normal = n;
            hit.point = origin + dir * d;
            found = true;
        }
    };
    for (PhysicsCollider* c : statics_)
        test(c);
    for (PhysicsCollider* c : bodyColliders_)
        test(c);
    return found;
}

bool PhysicsWorld::RaycastCollider(PhysicsCollider* c, const Vector3& origin, const Vector3& direction,
                                   PhysicsHit& hit, float maxDistance) {
    Vector3 dir = direction.normalized();
    // Unlike Raycast(), this looks at neither the layer nor the trigger setting, as the caller has
    // picked the collider.
    if (!c || !c->active() || dir.sqrMagnitude() == 0 || !(maxDistance >= 0) || !Finite(origin)) return false;
    FlushStatics();
    if (c->body_) c->Resolve(c->body_->position, c->body_->rotation);
    float d;
    Vector3 n;
    if (!RayShape(c->world_shape_, origin, dir, maxDistance, d, n)) return false;
    hit.collider = c;
    hit.distance = d;
    hit.normal = n;
    hit.point = origin + dir * d;
    return true;
}

void PhysicsWorld::SetLayerCollisionMasks(const uint32_t (&masks)[32]) {
    // Replaces the whole table, including what earlier IgnoreLayerCollision() calls set.
    std::copy(std::begin(masks), std::end(masks), std::begin(layerMasks_));
}

void PhysicsWorld::IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return;
    if (ignore) {
        // Both directions are kept in step: layers 3 and 5 clear bit 5 of mask 3 and bit 3 of mask
        // 5. A trigger pair that is already overlapping then gets its Exit at the next step.
        layerMasks_[l1] &= ~(1u << l2);
        layerMasks_[l2] &= ~(1u << l1);
    } else {
        layerMasks_[l1] |= 1u << l2;
        layerMasks_[l2] |= 1u << l1;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int l1, int l2) const {
    // Layers out of range count as not ignored, and the check keeps the shift below within 32
    // bits.
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return false;
    return !((layerMasks_[l1] >> l2) & 1u);
}

} // namespace engine
