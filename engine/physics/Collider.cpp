/*
 * Ties a scene component to a collider in the physics world over its lifetime. Awake creates the
 * physics collider disabled, OnEnable settles its body, places it and switches it on, and
 * OnDisable switches it off. Release, reached from both OnDestroy and the destructor, gives it up.
 * Without a physics scene pc_ stays null, and the setters then only store their values.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    Release();
}

void Collider::SetIsTrigger(bool on) {
    isTrigger_ = on;
    if (pc_) pc_->SetTrigger(on);
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (pc_) ApplyShape(*pc_);
}

// Without a physics collider the result is a box of zero size at the transform's position.
Aabb Collider::bounds() const {
    if (pc_) return pc_->bounds();
    Vector3 p = transform()->position();
    return {p, p};
}

// Fills hit only when the ray strikes; on a false return it is left as it was.
bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    auto ps = scene_.lock();
    if (!ps || !pc_ || !pc_->active()) return false;
    if (body_ && body_->physicsBody()) ps->SyncBody(body_);
    ps->SyncCollider(this);
    PhysicsHit h;
    if (!ps->world().RaycastCollider(pc_, origin, direction, h, maxDistance)) return false;
    hit.collider = this;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

void Collider::Awake() {
    auto ps = PhysicsScene::Of(gameObject()->scene());
    if (!ps) return;
    scene_ = ps;
    pc_ = ps->world().CreateCollider(shapeType());
    pc_->userData = this;
    pc_->SetEnabled(false); // until OnEnable
    ApplyShape(*pc_);
    pc_->SetTrigger(isTrigger_);
    pc_->SetLayer(gameObject()->layer);
    Rigidbody* rb = GetComponentInParent<Rigidbody>();
    if (rb && rb->physicsBody()) rb->Adopt(this);
}

void Collider::OnEnable() {
    auto ps = scene_.lock();
    if (!ps || !pc_) return;
    // It may have been moved under another body (or out from under one) since it last ran.
    Rigidbody* nearest = GetComponentInParent<Rigidbody>();
    if (nearest && !nearest->physicsBody()) nearest = nullptr;
    // If the two differ and nearest is null, body_ cannot be null, so the Detach call has a
    // target.
    if (nearest != body_) {
        if (nearest)
            nearest->Adopt(this);
        else
            body_->Detach(this);
    }
    // Placed before it joins the broad phase, so a pooled tile enters where it now stands.
    poseValid_ = false;
    if (body_ && body_->physicsBody()) ps->SyncBody(body_);
    ps->SyncCollider(this);
    pc_->SetEnabled(true);
    ps->AddActive(this);
}

void Collider::OnDisable() {
    auto ps = scene_.lock();
    if (!ps || !pc_) return;
    pc_->SetEnabled(false);
    ps->RemoveActive(this);
}

void Collider::OnDestroy() {
    Release();
}

void Collider::Release() {
    // pc_ is cleared at the end, so a second call, such as the destructor's after OnDestroy, does
    // nothing.
    if (!pc_) return;
    // Once the scene is gone, only the pointers are dropped and nothing is called through them.
    if (auto ps = scene_.lock()) {
        ps->RemoveActive(this);
        if (body_) body_->Detach(this);
        ps->world().DestroyCollider(pc_);
    }
    body_ = nullptr;
    pc_ = nullptr;
}

} // namespace engine
