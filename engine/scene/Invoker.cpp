#include "engine/scene/Invoker.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

namespace {
// Holders of ended calls' functions, emptied, for the next calls (of any scene: there is one game
// thread), so a warm frame that makes delayed calls allocates nothing for them.
std::vector<std::shared_ptr<std::function<void()>>>& SpareHolders() {
    static std::vector<std::shared_ptr<std::function<void()>>> spare;
    return spare;
}
} // namespace

void Invoker::Add(Component* owner, std::string name, std::function<void()> fn, double due, double rate,
                  bool beforeUpdate, bool whileLive) {
    auto& spare = SpareHolders();
    std::shared_ptr<std::function<void()>> holder;
    if (spare.empty()) {
        holder = std::make_shared<std::function<void()>>(std::move(fn));
    } else {
        holder = std::move(spare.back());
        spare.pop_back();
        *holder = std::move(fn);
    }
    calls_.push_back({owner, std::move(name), std::move(holder), due, rate, nextSeq_++, beforeUpdate, false,
                      whileLive && rate > 0});
}

bool Invoker::Asleep(const Call& c) {
    return c.whileLive && c.owner && !c.owner->isActiveAndEnabled();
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
        if (Asleep(calls_[i])) {
            calls_[i].due += calls_[i].rate;
            continue;
        }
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
    // A nested pass (a call that runs the invoker itself) gets lists of its own.
    std::vector<Due> localDue, localAgain;
    std::vector<Due>& due = running_ ? localDue : dueHeap_;
    std::vector<Due>& again = running_ ? localAgain : againHeap_;
    const bool outer = !running_;
    running_ = true;
    // Calls made during this pass wait for the next frame; repeating calls catch up (several per
    // frame when the rate is below the frame time), bounded by the guard. Calls run in order of due
    // time, then creation: the calls due at the start are sorted once, and a call that is due again
    // within the pass goes to a small heap merged in as the pass goes, so a frame with n due calls
    // among N costs O(N + n log n).
    const std::uint64_t limit = nextSeq_;
    const double eps = 1e-6; // delays and rates come in as floats
    auto earlier = [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; };
    auto later = [&](const Due& a, const Due& b) { return earlier(b, a); };
    due.clear();
    again.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.cancelled || c.seq >= limit || c.due > now + eps) continue;
        if (Asleep(c)) {
            // A sleeping call keeps its beat without being sorted or run: a pooled object waits for free.
            c.beforeUpdate = false;
            while (c.due <= now + eps)
                c.due += c.rate;
            continue;
        }
        due.push_back({c.due, c.seq, i});
    }
    std::sort(due.begin(), due.end(), earlier);
    std::size_t nextDue = 0;
    for (int guard = 0; guard < 100000 && (nextDue < due.size() || !again.empty()); ++guard) {
        Due next;
        if (!again.empty() && (nextDue == due.size() || earlier(again.front(), due[nextDue]))) {
            std::pop_heap(again.begin(), again.end(), later);
            next = again.back();
            again.pop_back();
        } else {
            next = due[nextDue++];
        }
        // The list only grows during a pass, so the index still names the same call.
        Call& c = calls_[next.index];
        if (c.cancelled || c.due != next.due) continue; // cancelled by an earlier call
        c.beforeUpdate = false;
        if (Asleep(c)) { // put to sleep by an earlier call of this pass
            while (c.due <= now + eps)
                c.due += c.rate;
            continue;
        }
        // The function stays where it is while the pass runs (the list is compacted afterwards),
        // so a plain pointer is enough even when the call grows the list.
        const std::function<void()>* fn = c.fn.get();
        if (c.rate > 0)
            c.due += c.rate;
        else
            c.cancelled = true;
        (*fn)();
        const Call& after = calls_[next.index]; // the call may have grown the list
        if (!after.cancelled && after.rate > 0 && after.due <= now + eps) {
            again.push_back({after.due, after.seq, next.index});
            std::push_heap(again.begin(), again.end(), later);
        }
    }
    due.clear();
    again.clear();
    if (!outer) return;
    running_ = false;
    Compact();
}

void Invoker::Compact() {
    auto& spare = SpareHolders();
    for (Call& c : calls_)
        if (c.cancelled && c.fn && c.fn.use_count() == 1) {
            *c.fn = nullptr; // what the call held goes now
            spare.push_back(std::move(c.fn));
        }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

} // namespace engine
