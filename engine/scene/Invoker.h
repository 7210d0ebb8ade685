#pragma once
// Delayed and repeating calls of one scene, in game (scaled) time. Due calls run in the phase
// after Update, in order of due time, then of creation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class Invoker {
  public:
    // rate 0 = once. `beforeUpdate`: made outside a frame with no delay, so it runs before the next
    // Update rather than after it. `whileLive`: a repeating call that sleeps while its owner is
    // inactive or disabled; it keeps its beat (due + k * rate) without running, and wakes on it.
    void Add(Component* owner, std::string name, std::function<void()> fn, double due, double rate,
             bool beforeUpdate, bool whileLive = false);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& name);
    bool Pending(const Component* owner) const;
    bool Pending(const Component* owner, const std::string& name) const;

    void RunBeforeUpdate();
    void RunDue(double now);
    std::size_t count() const;

  private:
    struct Call {
        Component* owner;
        std::string name;
        std::shared_ptr<std::function<void()>> fn; // shared: a call may add calls and move the list
        double due;
        double rate;
        std::uint64_t seq;
        bool beforeUpdate;
        bool cancelled;
        bool whileLive;
    };
    static bool Asleep(const Call& c);
    struct Due {
        double due;
        std::uint64_t seq;
        std::size_t index;
    };
    void Compact();
    std::vector<Call> calls_;
    // Kept between frames so a steady frame does not allocate: the calls due at the start of a pass,
    // sorted, and those due again within it.
    std::vector<Due> dueHeap_;
    std::vector<Due> againHeap_;
    std::uint64_t nextSeq_ = 1;
    bool running_ = false;
};

} // namespace engine
