/*
 * Runs a scene's physics from its transforms: a step copies moved transforms into the physics
 * world, advances it, writes the new poses back and then tells scripts about trigger overlaps.
 * Of() finds or makes the physics of a scene through a registry of weak pointers, while the
 * scene's step hook holds a strong one. SyncBody() and WriteBack() share the last written pose
 * kept on the Rigidbody, which is how a script's move is told apart from the simulation's own.
 */
#include "engine/physics/PhysicsScene.h"

#include <cstring>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Scene -> its physics. Never freed, so late scene teardown never meets a destroyed map.
std::unordered_map<Scene*, std::weak_ptr<PhysicsScene>>& Registry() {
    static auto* registry = new std::unordered_map<Scene*, std::weak_ptr<PhysicsScene>>();
    return *registry;
}

// Exact comparison: q and -q count as different even though they are the same rotation.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

TriggerEvent PhaseOf(TriggerPhase p) {
    switch (p) {
    case TriggerPhase::Enter:
        return TriggerEvent::Enter;
    case TriggerPhase::Stay:
        return TriggerEvent::Stay;
    case TriggerPhase::Exit:
        break;
    }
    return TriggerEvent::Exit;
}

// Scripts on the collider's object, and on its body's object when that is another one.
void Notify(Collider* c, TriggerEvent e, Collider* other) {
    GameObject* go = c->gameObject();
    Rigidbody* body = c->attachedRigidbody();
    // Looked up before the first notification, so a script that detaches the collider there does
    // not change who gets the second one.
    GameObject* bodyGo = body && body->gameObject() != go ? body->gameObject() : nullptr;
    go->NotifyTrigger(e, other);
    if (bodyGo) bodyGo->NotifyTrigger(e, other);
}
} // namespace

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

PhysicsScene::PhysicsScene(Scene* scene) : scene_(scene) {}

PhysicsScene::~PhysicsScene() {
    auto& reg = Registry();
    auto it = reg.find(scene_);
    // The entry goes only when it has expired; a live one belongs to a newer PhysicsScene
    // registered for the same scene pointer.
    if (it != reg.end() && it->second.expired()) reg.erase(it);
}

std::shared_ptr<PhysicsScene> PhysicsScene::Of(Scene* scene) {
    if (!scene) return nullptr;
    auto& reg = Registry();
    auto it = reg.find(scene);
    if (it != reg.end())
        if (auto existing = it->second.lock()) return existing;
    auto ps = std::make_shared<PhysicsScene>(scene);
    reg[scene] = ps;
    // The scene's hook owns its physics: both end together.
    scene->SetPhysicsStep([ps](float dt) { ps->Step(dt); });
    return ps;
}

void PhysicsScene::Step(float dt) {
    // Settings go in first so that they already hold for this step.
    Physics::ApplySettings(world_);
    SyncTransforms();
    world_.Step(dt);
    for (Rigidbody* b : bodies_)
        WriteBack(b);
    // Comes last so that scripts see the transforms at their new poses.
    Deliver();
}

void PhysicsScene::SyncTransforms() {
    // Bodies first: colliders below a body are placed relative to it.
    for (Rigidbody* b : bodies_)
        SyncBody(b);
    for (Collider* c : colliders_)
        SyncCollider(c);
}

void PhysicsScene::SyncBody(Rigidbody* b) {
    Transform* t = b->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    // A transform still at the pose last written was not touched from outside, so the body keeps
    // its own pose. A body not yet written takes the transform's pose whatever it is.
    if (b->written_ && p.Equals(b->writtenPos_) && SameRotation(q, b->writtenRot_)) return;
    // A script moved the object: the body jumps there, keeping its velocity.
    b->pb_->position = p;
    b->pb_->rotation = q;
    b->writtenPos_ = p;
    b->writtenRot_ = q;
    b->written_ = true;
}

void PhysicsScene::WriteBack(Rigidbody* b) {
    PhysicsBody* pb = b->pb_;
    if (b->written_ && pb->position.Equals(b->writtenPos_) && SameRotation(pb->rotation, b->writtenRot_))
        return;
    Transform* t = b->transform();
    t->SetPositionAndRotation(pb->position, pb->rotation);
    // Read back from the transform instead of copied from pb: under a parent the world pose is
    // composed again and may round differently, and SyncBody() would take that difference for a
    // script's move.
    b->writtenPos_ = t->position();
    b->writtenRot_ = t->rotation();
    b->written_ = true;
}

void PhysicsScene::SyncCollider(Collider* c) {
    PhysicsCollider* pc = c->pc_;
    Transform* t = c->transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    // The world matrix is compared byte for byte, so a move, turn or rescale of a parent counts as
    // well.
    const bool moved = !c->poseValid_ || std::memcmp(&m, &c->lastMatrix_, sizeof m) != 0;
    Rigidbody* body = c->body_;
    if (body && body->gameObject() != c->gameObject()) {
        // Below its body: the pose relative to the body's transform, which moves every step.
        Transform* bt = body->transform();
        Quaternion inv = Quaternion::Inverse(bt->rotation());
        // With an unrotated body at (10, 0, 0) and the collider at (12, 0, 0) this gives (2, 0,
        // 0).
        Vector3 rel = inv * (t->position() - bt->position());
        Quaternion relRot = inv * t->rotation();
        // The matrix alone is not enough: a child can stay put in the world while its body moves.
        // SetPose() stores a normalized rotation, so the comparison needs one too.
        if (moved || !rel.Equals(pc->posePosition()) ||
            !SameRotation(relRot.normalized(), pc->poseRotation()))
            pc->SetPose(rel, relRot, t->lossyScale());
    } else if (moved) {
        // On the body's own object the collider has no offset from the body, so only the scale
        // carries over.
        if (body)
            pc->SetPose(Vector3::zero(), Quaternion::identity(), t->lossyScale());
        else
            pc->SetPose(t->position(), t->rotation(), t->lossyScale());
    }
    if (moved) {
        c->lastMatrix_ = m;
        c->poseValid_ = true;
    }
    int layer = c->gameObject()->layer;
    if (pc->layer() != layer) pc->SetLayer(layer);
}

void PhysicsScene::Deliver() {
    const std::vector<TriggerReport>& events = world_.triggerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const TriggerReport& r = events[i];
        // A receiver may have switched off or destroyed a collider of a later notification.
        if (!r.a->active() || !r.b->active()) continue;
        auto* a = static_cast<Collider*>(r.a->userData);
        auto* b = static_cast<Collider*>(r.b->userData);
        // Without an owner in both slots there is no component to notify or to pass on.
        if (!a || !b) continue;
        TriggerEvent e = PhaseOf(r.phase);
        Notify(a, e, b);
        Notify(b, e, a);
    }
}

bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    Physics::ApplySettings(world_);
    // Scripts may have moved objects since the last step, and the ray has to meet them where they
    // are now.
    SyncTransforms();
    PhysicsHit h;
    if (!world_.Raycast(origin, direction, h, maxDistance, layerMask, triggers)) return false;
    hit.collider = static_cast<Collider*>(h.collider->userData);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return hit.collider != nullptr;
}

void PhysicsScene::AddActive(Collider* c) {
    // An index of -1 means not listed, which makes repeated adds and removes harmless.
    if (c->activeIndex_ >= 0) return;
    c->activeIndex_ = int32_t(colliders_.size());
    colliders_.push_back(c);
}

void PhysicsScene::RemoveActive(Collider* c) {
    if (c->activeIndex_ < 0) return;
    // The last entry fills the gap, so removal takes constant time but changes the order: taking A
    // from A, B, C leaves C, B. The index of c is reset at the end because c may itself be the
    // last entry.
    Collider* last = colliders_.back();
    colliders_[c->activeIndex_] = last;
    last->activeIndex_ = c->activeIndex_;
    colliders_.pop_back();
    c->activeIndex_ = -1;
}

void PhysicsScene::AddActive(Rigidbody* b) {
    if (b->activeIndex_ >= 0) return;
    b->activeIndex_ = int32_t(bodies_.size());
    bodies_.push_back(b);
}

void PhysicsScene::RemoveActive(Rigidbody* b) {
    if (b->activeIndex_ < 0) return;
    // Same swap with the last entry as for colliders, including the late reset of b's index.
    Rigidbody* last = bodies_.back();
    bodies_[b->activeIndex_] = last;
    last->activeIndex_ = b->activeIndex_;
    bodies_.pop_back();
    b->activeIndex_ = -1;
}

} // namespace engine
