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
// records of ended routines nobody holds a handle to. A WaitUntil/WaitWhile predicate is kept in
// place in the routine's record (no allocation): up to four pointers of captures, none of which may
// own anything (see RoutinePredicate below).
//
// Routines belong to a Behaviour. They resume in the phase after Update (end-of-frame and fixed-step
// waits excepted), stop when the owner's object is deactivated or the owner destroyed, and are never
// resumed after that. Every pause lasts at least until the next frame.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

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

inline constexpr std::size_t kPredicateBytes = 4 * sizeof(void*);

// What a wait condition may capture: pointers, references and plain values. GCC 12 mishandles a
// lambda built inside a `co_await` expression (its captures are destroyed once too often), so a
// captured std::shared_ptr, std::function or std::string is released while the routine still uses
// it. Such a predicate does not compile; keep the owner in the routine (a parameter or a local)
// and capture a pointer to it.
template <class F>
concept RoutinePredicate = std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F> &&
                               sizeof(F) <= kPredicateBytes
                           && alignof(F) <= alignof(std::max_align_t) && std::is_invocable_r_v<bool, F&>;

// A wait condition held by value, without allocation.
class Predicate {
  public:
    Predicate() = default;
    template <RoutinePredicate F> explicit Predicate(const F& f) : call_(&Call<F>) { ::new (bytes_) F(f); }
    explicit operator bool() const { return call_ != nullptr; }
    bool operator()() const { return call_(bytes_); }
    // Only forgets the call: the bytes may belong to a predicate that is running right now.
    void Clear() { call_ = nullptr; }

  private:
    template <class F> static bool Call(void* p) { return (*std::launder(static_cast<F*>(p)))(); }
    alignas(std::max_align_t) mutable unsigned char bytes_[kPredicateBytes] = {};
    bool (*call_)(void*) = nullptr;
};

void Suspend(Routine::Handle h, WaitKind kind, double seconds = 0, const Predicate& pred = {});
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

// Checked once per frame from the next frame on, after Update. The predicate may stop its own
// routine (deactivate the owner, say); it is then released once the predicate has returned.
struct WaitUntil : detail::WaitBase {
    template <detail::RoutinePredicate F> explicit WaitUntil(F f) : pred(f) {}
    detail::Predicate pred;
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Until, 0, pred); }
};
struct WaitWhile : detail::WaitBase {
    template <detail::RoutinePredicate F> explicit WaitWhile(F f) : pred(f) {}
    detail::Predicate pred;
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::While, 0, pred); }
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
