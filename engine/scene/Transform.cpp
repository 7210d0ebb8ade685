/*
 * Keeps the position, rotation and scale of a node relative to its parent, and derives world
 * matrices, their inverses and world rotations from them on demand. Setters store local values and
 * mark the node and its descendants dirty; nothing is recomputed until a getter asks, which then
 * refreshes the ancestors first. World-space setters convert their argument into the parent's
 * space and end in the local setters, so there is one path for invalidation. Reparenting works
 * together with the Scene, which holds the list of roots and reacts when the hierarchy changes.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Setters call this after writing a local value. They set localDirty_ themselves, because the
// early return here would otherwise leave a stale local matrix on a node that is already dirty.
void Transform::MarkDirty() {
    // A dirty node's descendants are already dirty (a node is only refreshed after its parent), so
    // the walk stops there; leaves are marked in the loop rather than by a call each.
    if (dirty_) return;
    dirty_ = true;
    // Set together with dirty_, so a valid inverse implies a valid world matrix. The reverse does
    // not hold: Refresh leaves the inverse stale until worldToLocalMatrix is asked for it.
    inverseDirty_ = true;
    MarkChildrenDirty();
}

void Transform::MarkChildrenDirty() {
    for (Transform* c : children_) {
        // Relies on the same rule as MarkDirty: below a dirty child everything is dirty already,
        // so its subtree can be skipped.
        if (c->dirty_) continue;
        c->dirty_ = true;
        c->inverseDirty_ = true;
        if (!c->children_.empty()) c->MarkChildrenDirty();
    }
}

namespace {
// Product of two affine matrices (bottom rows 0 0 0 1) written straight into `r`, so it compiles
// to straight-line code without a temporary: it runs once per moved node per frame. `r` must be
// neither operand.
inline void MulAffineInto(Matrix4x4& r, const Matrix4x4& a, const Matrix4x4& b) {
    const float b00 = b.m[0][0], b01 = b.m[0][1], b02 = b.m[0][2], b03 = b.m[0][3];
    const float b10 = b.m[1][0], b11 = b.m[1][1], b12 = b.m[1][2], b13 = b.m[1][3];
    const float b20 = b.m[2][0], b21 = b.m[2][1], b22 = b.m[2][2], b23 = b.m[2][3];
    // Only the top three rows need work. With a scale of 2 and x translation of 10 in `a`, and x
    // translation of 3 in `b`, the last column gives 2 * 3 + 10 = 16.
    for (int i = 0; i < 3; ++i) {
        const float a0 = a.m[i][0], a1 = a.m[i][1], a2 = a.m[i][2], a3 = a.m[i][3];
        r.m[i][0] = a0 * b00 + a1 * b10 + a2 * b20;
        r.m[i][1] = a0 * b01 + a1 * b11 + a2 * b21;
        r.m[i][2] = a0 * b02 + a1 * b12 + a2 * b22;
        r.m[i][3] = a0 * b03 + a1 * b13 + a2 * b23 + a3;
    }
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
    r.m[3][3] = 1;
}
inline Matrix4x4 MulAffine(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    MulAffineInto(r, a, b);
    return r;
}
} // namespace

void Transform::Refresh() const {
    // The local matrix only changes with the local values, not when an ancestor moves.
    if (localDirty_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    if (parent_) {
        // Recurses up to the nearest clean ancestor. Parents must be refreshed first, both for a
        // correct product and to keep the rule that a clean node never sits below a dirty one.
        if (parent_->dirty_) parent_->Refresh();
        MulAffineInto(localToWorld_, parent_->localToWorld_, local_);
    } else {
        localToWorld_ = local_;
    }
    // The world rotation is made when asked for: most readers only want the position.
    rotationDirty_ = true;
    dirty_ = false;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (dirty_) Refresh();
    if (inverseDirty_) {
        // World is parent * local, so the inverse is inverse(local) * inverse(parent), in that
        // order. The recursion brings stale inverses of the ancestors up to date on the way.
        Matrix4x4 inv = Matrix4x4::InverseTRS(localPosition_, localRotation_, localScale_);
        worldToLocal_ = parent_ ? MulAffine(inv, parent_->worldToLocalMatrix()) : inv;
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    localDirty_ = true;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    localDirty_ = true;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    localDirty_ = true;
    MarkDirty();
}
// Sets both values with a single walk over the descendants, where two separate setters would each
// call MarkDirty.
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q;
    localDirty_ = true;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_; // a root's rotation needs no matrix
    // Refresh is what raises rotationDirty_, so it has to run before that flag is tested;
    // otherwise a moved ancestor would go unnoticed and the old rotation would be returned.
    if (dirty_) Refresh();
    if (rotationDirty_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// For a node of scale 2 under a parent of scale 3, neither rotated, the diagonal is 6.
Vector3 Transform::lossyScale() const {
    // Undo the world rotation; the diagonal of what is left is the scale (shear dropped).
    const Matrix4x4& m = localToWorldMatrix();
    Matrix4x4 invRot = Matrix4x4::Rotate(Quaternion::Inverse(rotation()));
    Vector3 s;
    for (int i = 0; i < 3; ++i)
        s[i] = invRot.m[i][0] * m.m[0][i] + invRot.m[i][1] * m.m[1][i] + invRot.m[i][2] * m.m[2][i];
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so multiplying by the parent's inverse on the left yields
    // the local part.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_)
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                    Quaternion::Inverse(parent_->rotation()) * q);
    else
        SetLocalPositionAndRotation(p, q);
}

void Transform::SetForward(const Vector3& v) {
    SetRotation(Quaternion::LookRotation(v));
}
void Transform::SetRight(const Vector3& v) {
    SetRotation(Quaternion::FromToRotation(Vector3::right(), v));
}
void Transform::SetUp(const Vector3& v) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), v));
}

// A turn in the node's own space is multiplied on the right of the local rotation and needs no
// parent; a world turn goes on the left of the world rotation.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion e = Quaternion::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * e);
    else
        SetRotation(e * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Vector3 worldAxis = space == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

// The offset from `point` is turned and added back, and the node turns by the same amount. Half a
// turn about the up axis through the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 pos = position();
    SetPositionAndRotation(point + q * (pos - point), q * rotation());
}

void Transform::Translate(const Vector3& v, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Translate(const Vector3& v, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(v) : v));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (!target) return;
    LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // At zero distance there is no direction to look in, so the rotation stays as it is.
    if (d.sqrMagnitude() == 0) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= (int)children_.size()) {
        Log::Error("Transform child out of bounds (" + gameObject()->name + ", index " +
                   std::to_string(index) + ").");
        return nullptr;
    }
    return children_[index];
}

// Follows one child name per path segment, starting at the direct children: "A/B" is child B of
// child A. The first match in sibling order is taken without backtracking, so a second "A" is not
// tried when the first has no "B". An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A node counts as a child of itself, which SetParent relies on to refuse both itself and its
// descendants as the new parent.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

// Only valid with a parent; roots have their sibling list in the Scene.
std::vector<Transform*>& Transform::siblings() const {
    return parent_->children_;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto& roots = gameObject()->scene()->SiblingsOf(gameObject());
        return (int)(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    auto& s = siblings();
    return (int)(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& v, auto* item) {
        auto it = std::find(v.begin(), v.end(), item);
        if (it == v.end()) return;
        v.erase(it);
        // Clamped after the removal, so the size is that of the remaining siblings. Moving A to
        // index 5 in A, B, C leaves B, C, clamps to 2 and gives B, C, A.
        int i = std::clamp(index, 0, (int)v.size());
        v.insert(v.begin() + i, item);
    };
    if (parent_)
        move(parent_->children_, const_cast<Transform*>(this));
    else
        move(gameObject()->scene()->SiblingsOf(gameObject()), gameObject());
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent changes children_ while the loop runs.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids)
        c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Setting the same parent again does nothing, so the sibling index is kept.
    if (newParent == parent_) return;
    GameObject* go = gameObject();
    if (go->destroyed()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + go->name + "' cannot become a child of itself or of its own descendant.");
        return;
    }
    if (newParent && newParent->gameObject()->isTemplate() != go->isTemplate()) {
        Log::Error("SetParent: '" + go->name + "' cannot be parented across a template and the scene.");
        return;
    }
    Vector3 worldPos;
    Quaternion worldRot;
    Matrix4x4 worldMatrix;
    // The world pose must be read while the old parent is still in place. Without
    // worldPositionStays the local values are kept and the node moves with its new parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldMatrix = localToWorldMatrix();
    }
    // Taken before the move, so that OnHierarchyChanged can compare the active state before and
    // after.
    bool wasActive = go->activeInHierarchy();

    Scene* scene = go->scene();
    scene->DetachFromParent(go);
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(this);
    else
        scene->SiblingsOf(go).push_back(go);

    if (worldPositionStays) {
        if (newParent) {
            // The local fields are written directly, not through the setters; the single
            // invalidation below covers them all.
            localPosition_ = newParent->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(newParent->rotation()) * worldRot;
            // Scale: what is left of the local matrix once the local rotation is undone.
            Matrix4x4 local = newParent->worldToLocalMatrix() * worldMatrix;
            Matrix4x4 invRot = Matrix4x4::Rotate(Quaternion::Inverse(localRotation_));
            for (int i = 0; i < 3; ++i)
                localScale_[i] = invRot.m[i][0] * local.m[0][i] + invRot.m[i][1] * local.m[1][i] +
                                 invRot.m[i][2] * local.m[2][i];
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = Vector3(worldMatrix.m[0][0], worldMatrix.m[1][1], worldMatrix.m[2][2]);
            Matrix4x4 invRot = Matrix4x4::Rotate(Quaternion::Inverse(worldRot));
            for (int i = 0; i < 3; ++i)
                localScale_[i] = invRot.m[i][0] * worldMatrix.m[0][i] + invRot.m[i][1] * worldMatrix.m[1][i] +
                                 invRot.m[i][2] * worldMatrix.m[2][i];
        }
    }
    // Needed even when the local values are unchanged, since the world matrix now depends on
    // another parent.
    localDirty_ = true;
    MarkDirty();
    // Comes last, once links, local values and dirty flags agree, because hooks run from here may
    // read or move this node.
    scene->OnHierarchyChanged(go, wasActive);
}

} // namespace engine
