#pragma once
// The materials of one renderer, with the shared-versus-instance rule: sharedMaterial is the asset
// itself; the first read of material() clones it for this renderer only (named "<name> (Instance)")
// and later reads return that clone.
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class MaterialSlots {
  public:
    std::size_t size() const { return slots_.size(); }

    std::shared_ptr<Material> sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // Clones the shared material on first access (even a read-only one).
    std::shared_ptr<Material> material();
    // Assigns a material that already belongs to this renderer; later reads do not clone it.
    void SetMaterial(std::shared_ptr<Material> m);

    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
    // Per slot, the same rule as material().
    std::vector<std::shared_ptr<Material>> materials();

    // The material drawn in a slot, whichever kind it is (no cloning).
    const std::shared_ptr<Material>& at(std::size_t i) const { return slots_[i].material; }
    bool isInstance(std::size_t i) const { return i < slots_.size() && slots_[i].instance; }

  private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool instance = false;
    };
    void Instantiate(Slot& s);
    std::vector<Slot> slots_;
};

} // namespace engine
