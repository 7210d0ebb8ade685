/*
 * Runs coroutines as cooperative routines. Start wraps a coroutine in a shared RoutineState and
 * runs it to its first pause; each pause records in that state what it waits for, and the frame,
 * end-of-frame and fixed-step passes resume those whose condition holds. The scheduler owns the
 * coroutine frame, while handles and waiting routines share only the state, so they can still read
 * done after the frame is destroyed. Finished entries stay in the list until a pass compacts it.
 */
#include "engine/routine/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

// Returning normally from here takes the coroutine to its final suspend point, so the exception
// does not travel out of resume() into the scheduler.
void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine stopped because of an unhandled exception.");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Awaiting a routine hands its frame to the parent's scheduler under the same owner, so StopAll
// reaches both. Returning false resumes the parent at once, with no frame lost when the child
// never paused.
bool Routine::await_suspend(Handle awaiting) {
    RoutineState* parent = awaiting.promise().state;
    if (!parent) return false;
    RoutineHandle child = parent->scheduler->Start(parent->owner, std::move(*this));
    if (child.done()) return false; // ran to its end at once: carry on
    parent->wait = detail::WaitKind::Routine;
    parent->other = child.state();
    parent->suspendFrame = Time::frameCount();
    return true;
}

bool RoutineHandle::done() const {
    return !s_ || s_->done;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    RoutineState* s = awaiting.promise().state;
    if (!s) return;
    s->wait = detail::WaitKind::Routine;
    s->other = s_;
    s->suspendFrame = Time::frameCount();
}

void detail::Suspend(Routine::Handle h, WaitKind kind, double seconds, const Predicate& pred) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait = kind;
    s->seconds = seconds;
    s->deadlineSet = false;
    s->suspendFrame = Time::frameCount();
    // Remembered so that a fixed-step wait needs a later step: paused at count 5, it resumes once
    // the count is 6.
    s->suspendFixed = s->scheduler->fixedStepsDone();
    s->pred = pred;
    s->other.reset();
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : list_)
        if (s->h) {
            s->h.destroy();
            s->h = nullptr;
        }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    std::shared_ptr<RoutineState> s;
    if (spare_.empty()) {
        s = std::make_shared<RoutineState>();
    } else {
        s = std::move(spare_.back());
        spare_.pop_back();
        *s = RoutineState{};
    }
    s->h = routine.release();
    s->owner = owner;
    s->scheduler = this;
    s->h.promise().state = s.get();
    // Listed before its first run, so StopAll can find it even while it runs.
    list_.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    s->running = true;
    s->wait = detail::WaitKind::None;
    s->other.reset(); // what it waited for is over; the ended routine's record can be reused
    ++depth_;
    s->h.resume();
    --depth_;
    s->running = false;
    // Only here, with the coroutine suspended again, may its frame be destroyed; this also
    // completes a Stop that came while it ran.
    if (s->h.done() || s->stopped) Release(*s);
}

void RoutineScheduler::Release(RoutineState& s) {
    if (s.h) {
        s.h.destroy();
        s.h = nullptr;
    }
    s.done = true;
    s.pred.Clear();
    s.other.reset();
    needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineState& s) {
    if (s.done) return;
    s.stopped = true;
    // A running routine goes on to its next pause and is released there.
    if (!s.running) Release(s);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i]->owner == owner && !list_[i]->done) Stop(*list_[i]);
}

std::size_t RoutineScheduler::running() const {
    return (std::size_t)std::count_if(list_.begin(), list_.end(), [](const auto& s) { return !s->done; });
}

// Resumes waiters in the same pass as the routine they waited for. If a waiter ends too, the call
// recurses, so a chain of nested routines unwinds without costing a frame per level.
void RoutineScheduler::WakeWaiters(const RoutineState& finished) {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        std::shared_ptr<RoutineState> w = list_[i];
        if (w->done || w->running || w->stopped || w->wait != detail::WaitKind::Routine ||
            w->other.get() != &finished)
            continue;
        Resume(w);
        if (w->done) WakeWaiters(*w);
    }
}

template <class Ready> void RoutineScheduler::ResumeWhere(Ready ready) {
    const std::size_t n = list_.size(); // routines started now wait for the next pass
    for (std::size_t i = 0; i < n; ++i) {
        if (list_[i]->done || list_[i]->running) continue;
        if (!ready(*list_[i])) continue;
        // A copy, because a routine that starts another can make list_ reallocate during Resume.
        std::shared_ptr<RoutineState> s = list_[i];
        Resume(s);
        if (s->done) WakeWaiters(*s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // With a Resume still on the stack, an outer loop may be indexing list_, so entries must not
    // move. needsCompact_ stays set for a later pass.
    if (!needsCompact_ || depth_ > 0) return;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (!list_[i]->done) {
            if (keep != i) list_[keep] = std::move(list_[i]);
            ++keep;
        } else if (list_[i].use_count() == 1) {
            spare_.push_back(std::move(list_[i])); // no handle or waiter refers to it any more
        }
    }
    list_.resize(keep);
    needsCompact_ = false;
}

bool RoutineScheduler::Check(RoutineState& s) {
    // Counted as running, so a predicate that stops its own routine (by deactivating the owner, say)
    // does not free the frame its captures may point into while it still runs.
    s.running = true;
    const bool result = s.pred();
    s.running = false;
    if (s.stopped) Release(s);
    return result;
}

void RoutineScheduler::ResumeFrame() {
    if (list_.empty()) return;
    const int frame = Time::frameCount();
    ResumeWhere([this, frame](RoutineState& s) {
        using detail::WaitKind;
        switch (s.wait) {
        case WaitKind::NextFrame:
            return s.suspendFrame < frame;
        case WaitKind::Seconds:
        case WaitKind::SecondsRealtime: {
            if (s.suspendFrame >= frame) return false;
            double now = s.wait == WaitKind::Seconds ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
            // Counting starts at the end of the frame that paused, i.e. with this frame's clock.
            if (!s.deadlineSet) {
                // A 0.5 s wait paused in frame 10 gets its deadline in frame 11: if the clock then
                // reads 2.0, it is due at 2.5.
                s.deadline = now + s.seconds;
                s.deadlineSet = true;
            }
            return now + 1e-6 >= s.deadline; // the wait came in as a float
        }
        case WaitKind::Until:
        case WaitKind::While: {
            if (s.suspendFrame >= frame || !s.pred) return false;
            const bool holds = Check(s);
            // Until resumes on true and While on false. The done test comes first because the
            // predicate may have stopped its own routine, leaving no frame to resume.
            return !s.done && holds == (s.wait == WaitKind::Until);
        }
        case WaitKind::Routine:
            // Stop releases a routine without waking its waiters, so they are picked up here on a
            // frame pass.
            return !s.other || s.other->done;
        default:
            return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (list_.empty()) return;
    // No frame check is needed: a pause made earlier in the same frame is meant to end in this
    // pass.
    ResumeWhere([](RoutineState& s) { return s.wait == detail::WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedStep() {
    if (list_.empty()) return;
    const std::int64_t steps = fixedSteps_;
    ResumeWhere(
        [steps](RoutineState& s) { return s.wait == detail::WaitKind::FixedStep && steps > s.suspendFixed; });
}

} // namespace engine
