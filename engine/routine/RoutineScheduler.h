#pragma once
// Keeps the running routines of one scene and resumes them in their frame phases.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

struct RoutineState {
    Routine::Handle h;
    Component* owner = nullptr;
    class RoutineScheduler* scheduler = nullptr;
    detail::WaitKind wait = detail::WaitKind::None;
    double seconds = 0;
    double deadline = 0;
    bool deadlineSet = false;
    int suspendFrame = 0;
    std::int64_t suspendFixed = 0;
    detail::Predicate pred;
    std::shared_ptr<RoutineState> other;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first pause. The owner must be active (checked by the caller).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineState& s);
    void StopAll(const Component* owner);

    // Phases: after Update; after rendering; after each fixed step's physics.
    void ResumeFrame();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    void FixedStepDone() { ++fixedSteps_; }
    std::int64_t fixedStepsDone() const { return fixedSteps_; }

    std::size_t running() const;

  private:
    template <class Ready> void ResumeWhere(Ready ready);
    void Resume(const std::shared_ptr<RoutineState>& s);
    bool Check(RoutineState& s);
    void Release(RoutineState& s);
    void WakeWaiters(const RoutineState& finished);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> list_;
    // Records of ended routines that nobody else holds, for the next Start.
    std::vector<std::shared_ptr<RoutineState>> spare_;
    std::int64_t fixedSteps_ = 0;
    bool needsCompact_ = false;
    int depth_ = 0;
};

} // namespace engine
