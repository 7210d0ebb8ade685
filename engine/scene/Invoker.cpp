#include "engine/scene/Invoker.h"

#include <algorithm>

namespace engine {

void Invoker::Add(Component* owner, std::string name, std::function<void()> fn, double due, double rate,
                  bool beforeUpdate) {
    calls_.push_back({owner, std::move(name), std::make_shared<std::function<void()>>(std::move(fn)), due,
                      rate, nextSeq_++, beforeUpdate, false});
}

void Invoker::Cancel(const Component* owner) {
    for (Call& c : calls_)
        if (c.owner == owner) c.cancelled = true;
    if (!running_) Compact();
}

void Invoker::Cancel(const Component* owner, const std::string& name) {
    for (Call& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
    if (!running_) Compact();
}

bool Invoker::Pending(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

bool Invoker::Pending(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

std::size_t Invoker::count() const {
    return (std::size_t)std::count_if(calls_.begin(), calls_.end(),
                                      [](const Call& c) { return !c.cancelled; });
}

void Invoker::RunBeforeUpdate() {
    if (calls_.empty()) return;
    running_ = true;
    const std::uint64_t limit = nextSeq_;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled || !calls_[i].beforeUpdate || calls_[i].seq >= limit) continue;
        calls_[i].beforeUpdate = false;
        std::shared_ptr<std::function<void()>> fn = calls_[i].fn;
        if (calls_[i].rate > 0)
            calls_[i].due += calls_[i].rate;
        else
            calls_[i].cancelled = true;
        (*fn)();
    }
    running_ = false;
    Compact();
}

void Invoker::RunDue(double now) {
    if (calls_.empty()) return;
    // A nested pass (a call that runs the invoker itself) gets a heap of its own.
    std::vector<Due> local;
    std::vector<Due>& heap = running_ ? local : dueHeap_;
    const bool outer = !running_;
    running_ = true;
    // Calls made during this pass wait for the next frame; repeating calls catch up (several per
    // frame when the rate is below the frame time), bounded by the guard. The due calls go into a
    // heap ordered by due time, then creation, so a frame with n due calls among N costs
    // O(N + n log n) rather than a scan of all N per call.
    const std::uint64_t limit = nextSeq_;
    const double eps = 1e-6; // delays and rates come in as floats
    auto later = [](const Due& a, const Due& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };
    heap.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.cancelled && c.seq < limit && c.due <= now + eps) heap.push_back({c.due, c.seq, i});
    }
    std::make_heap(heap.begin(), heap.end(), later);
    for (int guard = 0; guard < 100000 && !heap.empty(); ++guard) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Due next = heap.back();
        heap.pop_back();
        // The list only grows during a pass, so the index still names the same call.
        Call& c = calls_[next.index];
        if (c.cancelled || c.due != next.due) continue; // cancelled by an earlier call
        c.beforeUpdate = false;
        std::shared_ptr<std::function<void()>> fn = c.fn;
        if (c.rate > 0)
            c.due += c.rate;
        else
            c.cancelled = true;
        (*fn)();
        const Call& after = calls_[next.index]; // the call may have grown the list
        if (!after.cancelled && after.rate > 0 && after.due <= now + eps) {
            heap.push_back({after.due, after.seq, next.index});
            std::push_heap(heap.begin(), heap.end(), later);
        }
    }
    heap.clear();
    if (!outer) return;
    running_ = false;
    Compact();
}

void Invoker::Compact() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

} // namespace engine
