#pragma once
// Draws the object's MeshFilter mesh (or its TextMesh) with its materials, one per slot. The
// sharedMaterial / material rule is MaterialSlots'.
#include <memory>
#include <vector>

#include "engine/render/MaterialSlots.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class MeshRenderer : public Behaviour {
  public:
    MeshRenderer() = default;

    std::shared_ptr<Material> sharedMaterial() const { return slots_.sharedMaterial(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { slots_.SetSharedMaterial(std::move(m)); }
    // Clones the shared material for this renderer on first access.
    std::shared_ptr<Material> material() { return slots_.material(); }
    void SetMaterial(std::shared_ptr<Material> m) { slots_.SetMaterial(std::move(m)); }
    std::vector<std::shared_ptr<Material>> sharedMaterials() const { return slots_.sharedMaterials(); }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
        slots_.SetSharedMaterials(std::move(ms));
    }
    std::vector<std::shared_ptr<Material>> materials() { return slots_.materials(); }

    const MaterialSlots& slots() const { return slots_; }
    // In data: "materials": ["Materials/Road", {"shader": ..., "properties": {...}}].
    static void Describe(TypeBuilder& t) { t.Field("materials", &MeshRenderer::slots_); }

  private:
    MaterialSlots slots_;
};

} // namespace engine
