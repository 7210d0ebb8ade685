/*
 * Stores a body's settings and mirrors them into a PhysicsBody that lives from Awake until
 * Release. While pb_ is null the setters only store, and Configure copies the stored values in
 * when the body is created. Awake creates the body disabled and adopts colliders, OnEnable syncs
 * its pose before switching it on, and both OnDestroy and the destructor end in Release. The scene
 * is held weakly, so code that touches the world locks it first.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Rigidbody::~Rigidbody() {
    Release();
}

void Rigidbody::SetMass(float m) {
    mass_ = m;
    if (pb_) pb_->mass = m;
}
void Rigidbody::SetDrag(float d) {
    drag_ = d;
    if (pb_) pb_->drag = d;
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (pb_) pb_->angularDrag = d;
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (pb_) pb_->useGravity = on;
}
void Rigidbody::SetIsKinematic(bool on) {
    isKinematic_ = on;
    if (pb_) pb_->isKinematic = on;
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (pb_) pb_->constraints = c;
}
void Rigidbody::SetMaxAngularVelocity(float w) {
    maxAngularVelocity_ = w;
    if (pb_) pb_->maxAngularVelocity = w;
}

// Reads the live body when there is one, since velocity_ holds just the last value set here, not
// what simulation made of it.
Vector3 Rigidbody::velocity() const {
    return pb_ ? pb_->velocity : velocity_;
}
void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (pb_) pb_->velocity = v;
}
Vector3 Rigidbody::angularVelocity() const {
    return pb_ ? pb_->angularVelocity : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (pb_) pb_->angularVelocity = w;
}

Vector3 Rigidbody::position() const {
    return pb_ ? pb_->position : transform()->position();
}
void Rigidbody::SetPosition(const Vector3& p) {
    if (pb_)
        pb_->position = p;
    else
        transform()->SetPosition(p);
}
Quaternion Rigidbody::rotation() const {
    return pb_ ? pb_->rotation : transform()->rotation();
}
// The body gets a normalized copy; the transform gets q as passed.
void Rigidbody::SetRotation(const Quaternion& q) {
    if (pb_)
        pb_->rotation = q.normalized();
    else
        transform()->SetRotation(q);
}
void Rigidbody::MovePosition(const Vector3& p) {
    if (pb_)
        pb_->MovePosition(p);
    else
        transform()->SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    if (pb_)
        pb_->MoveRotation(q);
    else
        transform()->SetRotation(q);
}
// Without a body the force is dropped, not kept for later as a velocity would be.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (pb_) pb_->AddForce(f, mode);
}
void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (pb_) pb_->AddTorque(t, mode);
}

// Needs pb_ to be set; Awake calls it right after creating the body.
void Rigidbody::Configure() {
    pb_->mass = mass_;
    pb_->drag = drag_;
    pb_->angularDrag = angularDrag_;
    pb_->useGravity = useGravity_;
    pb_->isKinematic = isKinematic_;
    pb_->constraints = constraints_;
    pb_->maxAngularVelocity = maxAngularVelocity_;
    pb_->velocity = velocity_;
    pb_->angularVelocity = angularVelocity_;
}

void Rigidbody::Awake() {
    auto ps = PhysicsScene::Of(gameObject()->scene());
    // Without a scene pb_ stays null, so enabling does nothing and pose calls go straight to the
    // transform.
    if (!ps) return;
    scene_ = ps;
    pb_ = ps->world().CreateBody();
    pb_->userData = this;
    Configure();
    pb_->SetEnabled(false); // until OnEnable
    written_ = false;
    // Colliders that woke before this body ride on it from now on.
    for (Collider* c : GetComponentsInChildren<Collider>(true))
        if (c->physicsCollider() && c->attachedRigidbody() != this &&
            c->GetComponentInParent<Rigidbody>() == this)
            Adopt(c);
}

// Moves a collider onto this body in both places that record it: the world's attachment and the
// colliders_ list.
void Rigidbody::Adopt(Collider* c) {
    auto ps = scene_.lock();
    if (!ps || !pb_) return;
    // The former owner must let go first, or its list would keep c and its Release would later
    // clear a body_ that is no longer its own.
    if (c->body_) c->body_->Detach(c);
    ps->world().Attach(c->pc_, pb_);
    c->body_ = this;
    // Attaching makes the collider's pose relative to the body, so the earlier one no longer
    // holds.
    c->poseValid_ = false;
    colliders_.push_back(c);
}

// The bookkeeping is undone even if the scene is gone; only the world call needs it.
void Rigidbody::Detach(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    if (c->body_ == this) c->body_ = nullptr;
    c->poseValid_ = false;
    auto ps = scene_.lock();
    if (ps && c->pc_) ps->world().Attach(c->pc_, nullptr);
}

void Rigidbody::OnEnable() {
    auto ps = scene_.lock();
    if (!ps || !pb_) return;
    // Forgets the pose written by an earlier step, as the object may have been moved while
    // disabled.
    written_ = false;
    ps->SyncBody(this);
    pb_->SetEnabled(true);
    ps->AddActive(this);
}

void Rigidbody::OnDisable() {
    auto ps = scene_.lock();
    if (!ps || !pb_) return;
    pb_->SetEnabled(false);
    ps->RemoveActive(this);
}

void Rigidbody::OnDestroy() {
    Release();
}

void Rigidbody::Release() {
    // Makes a second call harmless, as when the destructor follows OnDestroy.
    if (!pb_) return;
    if (auto ps = scene_.lock()) {
        ps->RemoveActive(this);
        // Its colliders stay where they are, as static ones.
        for (Collider* c : colliders_) {
            c->body_ = nullptr;
            c->poseValid_ = false;
        }
        // Comes after the colliders are unlinked; pb_ must not be used past this point and is
        // cleared below.
        ps->world().DestroyBody(pb_);
    }
    colliders_.clear();
    pb_ = nullptr;
}

REGISTER_COMPONENT(Rigidbody);

} // namespace engine
