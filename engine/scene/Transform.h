#pragma once
// Transform: placement of a game object relative to its parent. World values are cached and
// recomputed lazily (a dirty node always has dirty descendants, so marking stops early).
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
  public:
    // --- local placement (relative to the parent) ---
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // --- world placement ---
    Vector3 position() const { return parent_ ? localToWorldMatrix().GetPosition() : localPosition_; }
    Quaternion rotation() const;
    // Approximate world scale (shear cannot be expressed).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // rotation = LookRotation(v); right/up use FromToRotation from the axis.
    void SetForward(const Vector3& v);
    void SetRight(const Vector3& v);
    void SetUp(const Vector3& v);

    const Matrix4x4& localToWorldMatrix() const {
        if (dirty_) Refresh();
        return localToWorld_;
    }
    const Matrix4x4& worldToLocalMatrix() const;

    // Position, rotation and scale apply.
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Rotation only; the length is kept.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // Self: localRotation = localRotation * Euler(e); World: rotation = Euler(e) * rotation.
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(float x, float y, float z, Space space = Space::Self) { Rotate(Vector3{x, y, z}, space); }
    void Rotate(const Vector3& axis, float angle, Space space);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    // Self moves along the local axes in world units (scale ignored).
    void Translate(const Vector3& v, Space space = Space::Self);
    void Translate(float x, float y, float z, Space space = Space::Self) {
        Translate(Vector3{x, y, z}, space);
    }
    void Translate(const Vector3& v, const Transform* relativeTo);
    // rotation = LookRotation(target - position, worldUp). A null target, or one at our own position,
    // leaves the rotation unchanged.
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays (the default), otherwise the local values.
    // Refuses (logged) to create a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return (int)children_.size(); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "Child/Grandchild". Inactive children are included.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

  private:
    friend class GameObject;
    friend class Scene;
    Transform() = default;
    void MarkDirty();
    void MarkChildrenDirty();
    void Refresh() const;
    std::vector<Transform*>& siblings() const;

    // Hot fields first: the per-frame read of a moved node touches these, and marking a subtree
    // dirty reads only the flags and the children, so they share the first cache line.
    mutable bool dirty_ = true;
    mutable bool localDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool rotationDirty_ = true;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable Matrix4x4 local_ = Matrix4x4::identity();
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity();
};

} // namespace engine
