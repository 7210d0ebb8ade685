#include "engine/render/DrawList.h"

#include <algorithm>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace engine {

void DrawList::Clear() {
    items_.clear();
    visible_.clear();
    members_.clear();
    groups_.clear();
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
    visible_.clear();
    members_.clear();
    groups_.clear();
    const Vector3 eye = camera.position();
    const Vector3 fwd = camera.forward();
    for (auto& item : items_) {
        if (!item.mesh || !item.material) continue;
        if (item.layer < 32 && !(camera.cullingMask & (1u << item.layer))) continue;
        item.queue = item.material->renderQueue();
        // Depth of the bounds centre along the view direction.
        const Vector3 c = item.world.MultiplyPoint3x4(item.mesh->bounds().center);
        item.distance = Vector3::Dot(c - eye, fwd);
        visible_.push_back(item.order);
    }
    // First pass: opaque items gathered by (queue, material, mesh), nearest first; transparent ones
    // by queue, farthest first.
    std::sort(visible_.begin(), visible_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool transparent = RenderQueue::IsTransparent(a.queue);
        if (!transparent) {
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        }
        if (a.distance != b.distance) return transparent ? a.distance > b.distance : a.distance < b.distance;
        return a.order < b.order;
    });
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        const DrawItem& item = items_[visible_[i]];
        const bool joins = !groups_.empty() && !RenderQueue::IsTransparent(item.queue) && [&] {
            const DrawItem& prev = items_[visible_[i - 1]];
            return prev.queue == item.queue && prev.material == item.material && prev.mesh == item.mesh;
        }();
        if (joins)
            ++groups_.back().count;
        else
            groups_.push_back({static_cast<std::uint32_t>(members_.size()), 1});
        members_.push_back(visible_[i]);
    }
    // Second pass: the groups in drawing order by their nearest (opaque) or only (transparent) item.
    std::sort(groups_.begin(), groups_.end(), [this](const Group& ga, const Group& gb) {
        const DrawItem& a = lead(ga);
        const DrawItem& b = lead(gb);
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance)
            return RenderQueue::IsTransparent(a.queue) ? a.distance > b.distance : a.distance < b.distance;
        return a.order < b.order;
    });
}

} // namespace engine
