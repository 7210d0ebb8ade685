#pragma once
// Hashed uniform grid over the static colliders. Only inserted (active) colliders cost anything:
// a query walks the cells its box touches, so pooled, inactive tiles are free.
#include <cstdint>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {

class BroadPhaseGrid {
  public:
    // cellSize in metres; bucketCount is rounded up to a power of two.
    explicit BroadPhaseGrid(float cellSize = 4.0f, uint32_t bucketCount = 4096);

    void Insert(uint32_t handle, const Aabb& box);
    void Remove(uint32_t handle);
    // Insert or move; cheap when the box stays in the same cells.
    void Update(uint32_t handle, const Aabb& box);
    bool Contains(uint32_t handle) const { return handle < items_.size() && items_[handle].inserted; }

    // Appends every inserted handle whose box overlaps `box`, each once, in ascending order.
    void Query(const Aabb& box, std::vector<uint32_t>& out);

    size_t size() const { return count_; }

  private:
    struct CellRange {
        int32_t lo[3], hi[3];
        bool operator==(const CellRange&) const = default;
    };
    struct Item {
        Aabb box;
        CellRange cells{};
        int32_t firstEntry = -1; // chain of this item's cell entries
        int32_t oversizedIndex = -1;
        uint32_t stamp = 0;
        bool inserted = false;
    };
    struct Entry {
        int32_t cell[3];
        uint32_t handle;
        int32_t prev, next; // bucket list
        int32_t nextOfItem;
        uint32_t bucket;
    };

    CellRange RangeOf(const Aabb& box, bool& oversized) const;
    uint32_t BucketOf(int32_t x, int32_t y, int32_t z) const;
    void Link(uint32_t handle);
    void Unlink(uint32_t handle);
    int32_t AllocEntry();
    void Visit(uint32_t handle, const Aabb& box, std::vector<uint32_t>& out);

    float invCell_;
    uint32_t bucketMask_;
    std::vector<int32_t> buckets_;
    std::vector<Entry> entries_;
    int32_t freeEntry_ = -1;
    std::vector<Item> items_;
    std::vector<uint32_t> oversized_;
    uint32_t stamp_ = 0;
    size_t count_ = 0;
};

} // namespace engine
