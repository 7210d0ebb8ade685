/*
 * Finds the stored boxes that overlap a query box by hashing grid cells into a fixed table of
 * buckets. Link puts an item into the cells its box covers, or on the oversized list, and Unlink
 * undoes exactly that; Insert, Remove and Update keep the two paired. A linked entry sits in two
 * chains at once, one per bucket and one per item, held as indices into a shared pool, so removal
 * needs no search. Query gathers candidates from both places and uses a stamp to test an item
 * once.
 */
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Boxes spanning more cells than this go to a list every query checks.
constexpr int64_t kMaxCellsPerItem = 64;
// Keeps cell indices far from integer overflow for absurd coordinates.
constexpr float kMaxCellIndex = 1 << 24;

// Floor rather than truncation keeps negative coordinates out of cell 0: with a cell size of 4, -1
// gives -0.25 and so cell -1, while 1 gives cell 0.
int32_t CellIndex(float v, float invCell) {
    float c = std::floor(v * invCell);
    return (int32_t)std::clamp(c, -kMaxCellIndex, kMaxCellIndex);
}
} // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize, uint32_t bucketCount)
    : invCell_(1.0f / (cellSize > 0 ? cellSize : 8.0f)) {
    // A power of two lets BucketOf reduce a hash with a mask: a bucketCount of 5 gives 8 buckets
    // and mask 7.
    uint32_t n = 1;
    while (n < bucketCount)
        n <<= 1;
    bucketMask_ = n - 1;
    buckets_.assign(n, -1);
}

BroadPhaseGrid::CellRange BroadPhaseGrid::RangeOf(const Aabb& box, bool& oversized) const {
    CellRange r;
    int64_t cells = 1;
    bool finite = true;
    for (int i = 0; i < 3; ++i) {
        // Once cleared, finite stays false for the remaining axes, so NaN or infinity in the box
        // never reaches the integer cast.
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i])) finite = false;
        r.lo[i] = finite ? CellIndex(box.min[i], invCell_) : 0;
        r.hi[i] = finite ? CellIndex(box.max[i], invCell_) : 0;
        if (r.hi[i] < r.lo[i]) r.hi[i] = r.lo[i];
        // Stops growing past the limit, so huge boxes cannot overflow the count.
        if (cells <= kMaxCellsPerItem) cells *= int64_t(r.hi[i]) - r.lo[i] + 1;
    }
    // A box of 4 by 4 by 4 cells gives 64 and still goes into the grid; 5 by 4 by 4 gives 80 and
    // counts as oversized.
    oversized = !finite || cells > kMaxCellsPerItem;
    return r;
}

uint32_t BroadPhaseGrid::BucketOf(int32_t x, int32_t y, int32_t z) const {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u;
    return h & bucketMask_;
}

int32_t BroadPhaseGrid::AllocEntry() {
    if (freeEntry_ >= 0) {
        int32_t e = freeEntry_;
        freeEntry_ = entries_[e].nextOfItem;
        return e;
    }
    // Growing the pool can move it, so no Entry reference may be held across a call to this
    // method.
    entries_.push_back({});
    return int32_t(entries_.size() - 1);
}

void BroadPhaseGrid::Link(uint32_t handle) {
    Item& it = items_[handle];
    bool oversized;
    it.cells = RangeOf(it.box, oversized);
    if (oversized) {
        it.oversizedIndex = int32_t(oversized_.size());
        oversized_.push_back(handle);
        return;
    }
    for (int32_t z = it.cells.lo[2]; z <= it.cells.hi[2]; ++z)
        for (int32_t y = it.cells.lo[1]; y <= it.cells.hi[1]; ++y)
            for (int32_t x = it.cells.lo[0]; x <= it.cells.hi[0]; ++x) {
                int32_t e = AllocEntry();
                Entry& en = entries_[e];
                en.cell[0] = x;
                en.cell[1] = y;
                en.cell[2] = z;
                en.handle = handle;
                en.bucket = BucketOf(x, y, z);
                en.prev = -1;
                en.next = buckets_[en.bucket];
                if (en.next >= 0) entries_[en.next].prev = e;
                buckets_[en.bucket] = e;
                en.nextOfItem = items_[handle].firstEntry;
                items_[handle].firstEntry = e;
            }
}

void BroadPhaseGrid::Unlink(uint32_t handle) {
    Item& it = items_[handle];
    if (it.oversizedIndex >= 0) {
        uint32_t last = oversized_.back();
        // The last handle fills the gap, so its stored index has to follow. When the item is
        // itself the last one, this writes its own index, which is why the reset to -1 comes
        // afterwards.
        oversized_[it.oversizedIndex] = last;
        items_[last].oversizedIndex = it.oversizedIndex;
        oversized_.pop_back();
        it.oversizedIndex = -1;
    }
    int32_t e = it.firstEntry;
    while (e >= 0) {
        Entry& en = entries_[e];
        if (en.prev >= 0)
            entries_[en.prev].next = en.next;
        else
            buckets_[en.bucket] = en.next;
        if (en.next >= 0) entries_[en.next].prev = en.prev;
        // Read before nextOfItem is reused as the free-list link; otherwise the walk would run on
        // into freed entries.
        int32_t next = en.nextOfItem;
        en.nextOfItem = freeEntry_;
        freeEntry_ = e;
        e = next;
    }
    it.firstEntry = -1;
}

void BroadPhaseGrid::Insert(uint32_t handle, const Aabb& box) {
    if (handle >= items_.size()) items_.resize(handle + 1);
    if (items_[handle].inserted) {
        Update(handle, box);
        return;
    }
    Item& it = items_[handle];
    it.box = box;
    it.inserted = true;
    ++count_;
    Link(handle);
}

void BroadPhaseGrid::Remove(uint32_t handle) {
    if (!Contains(handle)) return;
    Unlink(handle);
    items_[handle].inserted = false;
    --count_;
}

void BroadPhaseGrid::Update(uint32_t handle, const Aabb& box) {
    if (!Contains(handle)) {
        Insert(handle, box);
        return;
    }
    Item& it = items_[handle];
    bool oversized;
    CellRange r = RangeOf(box, oversized);
    // Stored even when the cells stay the same, because Visit tests against this exact box.
    it.box = box;
    if (r == it.cells && (it.oversizedIndex >= 0) == oversized) return;
    Unlink(handle);
    Link(handle);
}

void BroadPhaseGrid::Visit(uint32_t handle, const Aabb& box, std::vector<uint32_t>& out) {
    Item& it = items_[handle];
    if (it.stamp == stamp_) return;
    it.stamp = stamp_;
    if (it.box.Overlaps(box)) out.push_back(handle);
}

void BroadPhaseGrid::Query(const Aabb& box, std::vector<uint32_t>& out) {
    if (count_ == 0) return;
    // Zero marks an item that was never visited, so on wrap-around the stamps are cleared and
    // counting resumes at 1. A stale stamp could otherwise match and hide an item.
    if (++stamp_ == 0) {
        for (Item& it : items_)
            it.stamp = 0;
        stamp_ = 1;
    }
    const size_t first = out.size();
    for (uint32_t h : oversized_)
        Visit(h, box, out);
    bool oversized;
    CellRange r = RangeOf(box, oversized);
    if (oversized) {
        // A huge query box: walking every item is cheaper than walking its cells.
        for (uint32_t h = 0; h < items_.size(); ++h)
            if (items_[h].inserted) Visit(h, box, out);
    } else {
        for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z)
            for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
                for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
                    for (int32_t e = buckets_[BucketOf(x, y, z)]; e >= 0; e = entries_[e].next) {
                        const Entry& en = entries_[e];
                        // Different cells can hash to the same bucket, so the entry's own cell is
                        // compared before the visit.
                        if (en.cell[0] == x && en.cell[1] == y && en.cell[2] == z) Visit(en.handle, box, out);
                    }
    }
    std::sort(out.begin() + first, out.end());
}

} // namespace engine
