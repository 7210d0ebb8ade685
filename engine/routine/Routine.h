#pragma once
// Routines: operations that run across frames, written as C++20 coroutines returning Routine.
//
//   engine::Routine Core_SceneControlSc::GameIni() {
//       ...
//       co_await engine::WaitForSeconds(0.85f); // game time: stands still at time scale 0
//       co_await engine::NextFrame();
//       co_await OtherRoutine();               // runs it on the same owner and waits for it
//   }
//   StartRoutine(GameIni());                    // runs at once up to the first pause
//
// Starting a routine during play allocates nothing once the scheduler and the frame lists have
// warmed up: frames are recycled by size class (RoutineFrames.h) and the scheduler reuses the
// records of ended routines nobody holds a handle to. A WaitUntil/WaitWhile predicate is a
// std::function: keep its captures small (a pointer or two) so it stays in place.
//
// Routines belong to a Behaviour. They resume in the phase after Update (end-of-frame and fixed-step
// waits excepted), stop when the owner's object is deactivated or the owner destroyed, and are never
// resumed after that. Every pause lasts at least until the next frame.
#include <functional>
#include <memory>

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineFrames.h"

namespace engine {

class Component;
class Routine;
struct RoutineState;

namespace detail {
// Awaiters fill in what the suspended routine waits for.
enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    Until,
    While,
    Routine,
    EndOfFrame,
    FixedStep
};
} // namespace detail

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames are recycled by size class (RoutineFrames.h).
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return (bool)h_; }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // co_await SubRoutine(): starts it on the awaiting routine's owner and waits until it ends.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

// What StartRoutine returns: for StopRoutine and for waiting on it (co_await handle).
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    // Finished, stopped, or never started.
    bool done() const;
    explicit operator bool() const { return (bool)s_; }
    const std::shared_ptr<RoutineState>& state() const { return s_; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> s_;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void Suspend(Routine::Handle h, WaitKind kind, double seconds = 0, std::function<bool()> pred = {});
} // namespace detail

// Resume in the next frame, after Update.
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::NextFrame); }
};

// Game (scaled) seconds, counted from the end of the current frame; 0 still waits a frame.
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Seconds, seconds); }
};

// Unscaled seconds, counted the same way; keeps running at time scale 0.
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::SecondsRealtime, seconds);
    }
};

// Checked once per frame from the next frame on, after Update.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    void await_suspend(Routine::Handle h) { detail::Suspend(h, detail::WaitKind::Until, 0, std::move(pred)); }
};
struct WaitWhile : detail::WaitBase {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    void await_suspend(Routine::Handle h) { detail::Suspend(h, detail::WaitKind::While, 0, std::move(pred)); }
};

// After rendering, at the end of the current frame.
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::EndOfFrame); }
};

// After the next fixed step's physics.
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::FixedStep); }
};

} // namespace engine
