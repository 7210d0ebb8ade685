#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void DrawList::Clear() {
    items_.clear();
    sorted_.clear();
}

void DrawList::Add(const Mesh* mesh, const Material* material, const Matrix4x4& world, unsigned layer) {
    DrawItem& item = items_.emplace_back();
    item.mesh = mesh;
    item.material = material;
    item.world = world;
    item.layer = layer;
    item.order = static_cast<std::uint32_t>(items_.size() - 1);
}

void DrawList::Sort(const Camera& camera) {
    sorted_.clear();
    const Vector3 eye = camera.position();
    const Vector3 fwd = camera.forward();
    for (auto& item : items_) {
        if (!item.mesh || !item.material) continue;
        if (item.layer < 32 && !(camera.cullingMask & (1u << item.layer))) continue;
        item.queue = item.material->renderQueue();
        // Depth of the bounds centre along the view direction.
        const Vector3 c = item.world.MultiplyPoint3x4(item.mesh->bounds().center);
        item.distance = Vector3::Dot(c - eye, fwd);
        sorted_.push_back(item.order);
    }
    std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance)
            return RenderQueue::IsTransparent(a.queue) ? a.distance > b.distance : a.distance < b.distance;
        return a.order < b.order;
    });
}

} // namespace engine
