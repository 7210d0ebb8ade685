#pragma once
// One frame's draw items: (mesh, material, world matrix). Sorted per camera by render queue, opaque
// queues front to back and transparent queues back to front; items that tie keep the order they
// were added in. Opaque items of one queue that share mesh and material form a group, drawn in one
// go (instanced) where its nearest member would come; transparent items are groups of one. The
// storage is kept between frames.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 world;
    unsigned layer = 0; // 0..31, matched against the camera's culling mask
    // Filled by Sort.
    int queue = 0;
    float distance = 0;
    std::uint32_t order = 0;
};

class DrawList {
  public:
    void Clear();
    void Reserve(std::size_t n) {
        items_.reserve(n);
        visible_.reserve(n);
        members_.reserve(n);
        groups_.reserve(n);
    }
    void Add(const Mesh* mesh, const Material* material, const Matrix4x4& world, unsigned layer = 0);

    std::size_t size() const { return items_.size(); }
    const std::vector<DrawItem>& items() const { return items_; }

    // Orders the items the camera sees (culling mask, material and mesh present, material not faded
    // out: Material::FadedOut). With the camera's
    // view-projection, items whose bounds lie wholly outside its view are dropped as well.
    void Sort(const Camera& camera, const Matrix4x4* viewProjection = nullptr);

    struct Group {
        std::uint32_t first = 0; // into members()
        std::uint32_t count = 0;
    };
    // After Sort: the groups in drawing order; each lists its items (indices into items()),
    // nearest first.
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<std::uint32_t>& members() const { return members_; }
    const DrawItem& lead(const Group& g) const { return items_[members_[g.first]]; }

  private:
    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> visible_, members_;
    std::vector<Group> groups_;
};

} // namespace engine
