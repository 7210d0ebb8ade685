/*
 * Keeps one material per slot with a flag telling whether it belongs to this renderer alone.
 * Assigning shared materials leaves the flag off; the first material() or materials() read then
 * swaps in a clone and sets it, so later reads return the same object.
 */
#include "engine/render/MaterialSlots.h"

namespace engine {

void MaterialSlots::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (slots_.empty()) slots_.resize(1);
    slots_[0] = {std::move(m), false};
}

void MaterialSlots::Instantiate(Slot& s) {
    if (s.instance || !s.material) return;
    auto clone = std::make_shared<Material>(*s.material);
    clone->name = s.material->name + " (Instance)";
    s.material = std::move(clone);
    s.instance = true;
}

std::shared_ptr<Material> MaterialSlots::material() {
    if (slots_.empty()) return nullptr;
    Instantiate(slots_[0]);
    return slots_[0].material;
}

void MaterialSlots::SetMaterial(std::shared_ptr<Material> m) {
    if (slots_.empty()) slots_.resize(1);
    // Tested before the move below, which empties m. A null material leaves the flag off.
    const bool owned = m != nullptr;
    slots_[0] = {std::move(m), owned};
}

std::vector<std::shared_ptr<Material>> MaterialSlots::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots_.size());
    for (const auto& s : slots_)
        out.push_back(s.material);
    return out;
}

void MaterialSlots::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    // Drops the earlier clones too, so the next materials() read makes new ones from the new list.
    slots_.clear();
    for (auto& m : ms)
        slots_.push_back({std::move(m), false});
}

std::vector<std::shared_ptr<Material>> MaterialSlots::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots_.size());
    for (auto& s : slots_) {
        Instantiate(s);
        out.push_back(s.material);
    }
    return out;
}

} // namespace engine
