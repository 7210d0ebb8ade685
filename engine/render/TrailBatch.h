#pragma once
// Draws many trails as one mesh: the trails under the source objects (found at Start, inactive ones
// included) are switched off as renderers and keep only their points; each frame the batch joins
// the ribbons of the active ones, as seen from `viewer`, into its own MeshFilter's mesh, drawn by
// its MeshRenderer with one material. Put the batch on an object with an identity world placement
// (trail points are world positions) and give every source trail the same look.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class TrailRenderer;

class TrailBatch : public Behaviour {
  public:
    static constexpr int ExecutionOrder = 2000; // after whatever places the trails
    std::vector<Transform*> sources;
    Camera* viewer = nullptr; // null: Camera::main()

    int trailCount() const { return static_cast<int>(trails_.size()); }
    // Rebuilds the joined mesh now (LateUpdate does this every frame).
    void Build();

    void Start() override;
    void LateUpdate() override { Build(); }
    static void Describe(TypeBuilder& t);

  private:
    std::vector<TrailRenderer*> trails_;
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
