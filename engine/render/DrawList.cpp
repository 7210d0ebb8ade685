/*
 * Collects mesh draws, then culls, orders and groups them for one camera. Add() appends items;
 * Sort() gathers the surviving indices in visible_, sorts them so that items able to share a group
 * are neighbours, and records groups_ as ranges into members_. A second sort puts the groups in
 * drawing order. Sort() rebuilds these results on every call and leaves the items in place, so the
 * same list can be sorted again for another camera.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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
    // The item's index in items_ as well as the final tie-breaker, so items_ must not be
    // reordered.
    item.order = static_cast<std::uint32_t>(items_.size() - 1);
}

namespace {

// The six planes of a view (clip space -w..w on every axis), normalised, inside positive.
struct Frustum {
    float p[6][4];
    explicit Frustum(const Matrix4x4& vp) {
        for (int i = 0; i < 6; ++i) {
            const int axis = i / 2;
            const float sign = (i % 2) ? -1.0f : 1.0f;
            float len = 0;
            for (int k = 0; k < 4; ++k) {
                // Each axis gives two planes from -w <= x <= w: the w row plus or minus that
                // axis's row. For i = 3 the axis is 1 and the sign -1, giving w - y >= 0, the top
                // plane.
                p[i][k] = vp.m[3][k] + sign * vp.m[axis][k];
                if (k < 3) len += p[i][k] * p[i][k];
            }
            len = std::sqrt(len);
            // The length covers the normal only, so after the division a plane yields true
            // distances that can be compared with a radius.
            if (len > 0)
                for (float& v : p[i])
                    v /= len;
        }
    }
    // One plane with the whole sphere behind it is enough to reject. A sphere just past a corner
    // may pass all six tests and be kept, which costs a draw but loses nothing visible.
    bool Outside(const Vector3& c, float radius) const {
        for (const auto& q : p)
            if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -radius) return true;
        return false;
    }
};

// Radius of the world-space sphere around the mesh's bounds, with a margin for vertices that
// shaders push out along their normals.
float WorldRadius(const Matrix4x4& w, const Vector3& extents) {
    float scale = 0;
    for (int col = 0; col < 3; ++col)
        scale = std::max(scale,
                         w.m[0][col] * w.m[0][col] + w.m[1][col] * w.m[1][col] + w.m[2][col] * w.m[2][col]);
    // scale holds a squared length until here. Axis scales of 1, 2 and 3 with a half-diagonal of 1
    // give 3 * 1.05 + 0.01 = 3.16.
    return std::sqrt(scale) * extents.magnitude() * 1.05f + 0.01f;
}

} // namespace

void DrawList::Sort(const Camera& camera, const Matrix4x4* viewProjection) {
    visible_.clear();
    members_.clear();
    groups_.clear();
    const Vector3 eye = camera.position();
    const Vector3 fwd = camera.forward();
    std::optional<Frustum> frustum;
    if (viewProjection) frustum.emplace(*viewProjection);
    for (auto& item : items_) {
        if (!item.mesh || !item.material || item.material->FadedOut()) continue;
        // The mask has 32 bits and a wider shift is undefined, so items on layer 32 or above skip
        // the mask test and stay in.
        if (item.layer < 32 && !(camera.cullingMask & (1u << item.layer))) continue;
        item.queue = item.material->renderQueue();
        // Depth of the bounds centre along the view direction.
        const Vector3 c = item.world.MultiplyPoint3x4(item.mesh->bounds().center);
        item.distance = Vector3::Dot(c - eye, fwd);
        if (frustum && frustum->Outside(c, WorldRadius(item.world, item.mesh->bounds().extents))) continue;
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
            // std::less gives a total order even for unrelated pointers, which plain < does not
            // promise. The address order only brings equal items together; the second pass decides
            // what is drawn first.
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        }
        if (a.distance != b.distance) return transparent ? a.distance > b.distance : a.distance < b.distance;
        // std::sort is not stable, so equal distances need this to keep the order of adding.
        return a.order < b.order;
    });
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        const DrawItem& item = items_[visible_[i]];
        // groups_ is empty only at i = 0, so testing it first keeps visible_[i - 1] in range.
        // Transparent items never join, as merging them could break their back-to-front order.
        const bool joins = !groups_.empty() && !RenderQueue::IsTransparent(item.queue) && [&] {
            const DrawItem& prev = items_[visible_[i - 1]];
            return prev.queue == item.queue && prev.material == item.material && prev.mesh == item.mesh;
        }();
        if (joins)
            ++groups_.back().count;
        else
            groups_.push_back({static_cast<std::uint32_t>(members_.size()), 1});
        // Pushed after the group has taken members_.size() as its start. If the first two of three
        // items match, the groups are {0, 2} and {2, 1}.
        members_.push_back(visible_[i]);
    }
    // Second pass: the groups in drawing order by their nearest (opaque) or only (transparent) item.
    std::sort(groups_.begin(), groups_.end(), [this](const Group& ga, const Group& gb) {
        const DrawItem& a = lead(ga);
        const DrawItem& b = lead(gb);
        // Only the ranges move in this sort; members_ stays as it is, so the starts remain valid.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance)
            return RenderQueue::IsTransparent(a.queue) ? a.distance > b.distance : a.distance < b.distance;
        return a.order < b.order;
    });
}

} // namespace engine
