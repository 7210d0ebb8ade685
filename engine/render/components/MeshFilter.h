#pragma once
// The mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    // Shared between every filter that holds it (meshes are assets).
    std::shared_ptr<Mesh> sharedMesh;
    static void Describe(TypeBuilder& t) { t.Field("mesh", &MeshFilter::sharedMesh); }
};

} // namespace engine
