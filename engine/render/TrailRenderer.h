#pragma once
// A ribbon behind a moving object: each frame the object's position is recorded (when it moved at
// least minVertexDistance), points older than `time` seconds drop off, and the ribbon is built
// facing the camera, narrowing from startWidth to endWidth and fading from startColor to endColor.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

class TrailRenderer : public Behaviour {
  public:
    TrailRenderer() { points_.reserve(64); }

    float time = 0.5f; // seconds a point lives
    float startWidth = 0.1f;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    // Off: the trail records only what its owner hands to AddPoint (an owner that places the
    // object late in the frame records it after placing, without a frame of lag).
    bool autoRecord = true;
    std::shared_ptr<Material> material; // null: the default particle material

    // Drops every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const { return points_[static_cast<std::size_t>(i)].position; }

    // Records the head at `now` (seconds) and drops expired points. LateUpdate does this with the
    // object's position and the game time.
    void AddPoint(const Vector3& head, float now);
    // World-space ribbon seen from eye (draw with the identity matrix).
    const Mesh& BuildMesh(const Vector3& eye);

    void LateUpdate() override;
    void OnDisable() override { Clear(); }
    static void Describe(TypeBuilder& t);

  private:
    struct Point {
        Vector3 position;
        float birth;
    };
    std::vector<Point> points_; // oldest first
    float now_ = 0;
    Mesh mesh_;
};

} // namespace engine
