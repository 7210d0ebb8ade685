/*
 * Checks when routines, which are coroutines owned by a behaviour, start, resume and stop. The
 * behaviours here supply bodies that leave marks in counters and logs; a test starts one with
 * StartRoutine, which runs it to its first pause, then steps the engine frame by frame and reads
 * the marks. The frame time is fixed before the first frame, so waits in seconds become exact
 * frame counts. The later tests cover memory use during play and what a wait condition may
 * capture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// Writes its own updates and the progress of its routines into one log, so their order within a
// frame can be compared directly.
class Host : public Behaviour {
  public:
    std::vector<std::string> log;
    int steps = 0;
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }

    // Raises steps once before each pause and once at the end, so Counter(3) gives 1 at the start
    // and 4 after three frames.
    Routine Counter(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            co_await NextFrame();
        }
        ++steps;
    }
    Routine Marked() {
        log.push_back("r0");
        co_await NextFrame();
        log.push_back("r1");
        co_await WaitForEndOfFrame();
        log.push_back("end");
    }
    Routine Seconds(float s, bool realtime) {
        if (realtime)
            co_await WaitForSecondsRealtime(s);
        else
            co_await WaitForSeconds(s);
        // Notes the frame in which the wait ended; -1 means that it has not ended yet.
        resumedFrame = Time::frameCount();
    }
    Routine Child() {
        log.push_back("child0");
        co_await NextFrame();
        co_await NextFrame();
        log.push_back("child1");
    }
    Routine Parent() {
        // Starts the child at once, inside the parent's own start, and pauses the parent until the
        // child has ended.
        co_await Child();
        log.push_back("parent");
    }
    Routine NoPause() {
        log.push_back("nopause");
        co_return;
    }
    // The condition reads the flag through the pointer on every check, so a test can change it
    // later. The bool has to outlive the routine.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    int resumedFrame = -1;
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        // Sixty equal frames a second, whatever the machine's speed, so that tests can expect
        // frame numbers.
        engine.SetFixedFrameTime(1.0 / 60.0);
        go = engine.scene().CreateGameObject("host");
        host = go->AddComponent<Host>();
    }
    // Returns how many frames it ran until the condition held, checked after each one. The limit
    // turns a wait that never ends into -1 and a failed test instead of a hang.
    int FramesUntil(const std::function<bool()>& cond, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.RunFrame();
            if (cond()) return i;
        }
        return -1;
    }
    // Owns the scene, and with it the object and the host that the two pointers below refer to.
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsToFirstPauseAtOnceAndResumesAfterUpdate) {
    host->StartRoutine(host->Marked());
    EXPECT_EQ(host->log, (std::vector<std::string>{"r0"}));
    engine.RunFrame();
    // The whole order of one frame: Update, routines waiting for the next frame, LateUpdate, then
    // routines waiting for the end of the frame. "end" comes in the same frame as "r1".
    EXPECT_EQ(host->log, (std::vector<std::string>{"r0", "Update", "r1", "LateUpdate", "end"}));

    host->log.clear();
    host->StartRoutine(host->NoPause());
    EXPECT_EQ(host->log, (std::vector<std::string>{"nopause"}))
        << "a body without pause ends inside the call";
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    RoutineHandle h = host->StartRoutine(host->Counter(3));
    // The body has already run up to its first pause when StartRoutine returns.
    EXPECT_EQ(host->steps, 1);
    engine.RunFrame();
    EXPECT_EQ(host->steps, 2);
    engine.RunFrames(2);
    EXPECT_EQ(host->steps, 4);
    EXPECT_TRUE(h.done());
}

TEST_F(RoutineTest, GameTimeWaitCountsFromTheNextFrameAndFreezesAtScaleZero) {
    engine.RunFrame(); // frame 1
    host->StartRoutine(host->Seconds(0.5f, false));
    // Counting starts with frame 2's clock (2/60 s): due at 2/60 + 0.5 = 32/60.
    EXPECT_EQ(FramesUntil([&] { return host->resumedFrame >= 0; }), 31);
    // Frame 1 ran before the start, so 31 more frames end at number 32.
    EXPECT_EQ(host->resumedFrame, 32);

    host->resumedFrame = -1;
    host->StartRoutine(host->Seconds(0, false));
    engine.RunFrame();
    EXPECT_EQ(host->resumedFrame, Time::frameCount()) << "t = 0 still waits for the next frame";

    host->resumedFrame = -1;
    // With the scale at zero game time does not advance, so even 120 frames, two real seconds at
    // this rate, cannot end a wait of 0.1.
    Time::SetTimeScale(0);
    host->StartRoutine(host->Seconds(0.1f, false));
    engine.RunFrames(120);
    EXPECT_EQ(host->resumedFrame, -1) << "game time stands still";
    // The same routine is still waiting and must finish now that time moves again.
    Time::SetTimeScale(1);
    EXPECT_GT(FramesUntil([&] { return host->resumedFrame >= 0; }), 0);
}

TEST_F(RoutineTest, RealTimeWaitRunsAtScaleZero) {
    Time::SetTimeScale(0);
    host->StartRoutine(host->Seconds(0.25f, true));
    int frames = FramesUntil([&] { return host->resumedFrame >= 0; });
    // 0.25 seconds is 15 frames at 60 a second. Up to two more are allowed for the frame in which
    // counting starts and for rounding.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
}

TEST_F(RoutineTest, DeactivationStopsForGoodAndDisablingDoesNot) {
    host->StartRoutine(host->Counter(100));
    host->SetEnabled(false);
    engine.RunFrame();
    // One step from the start and one from the frame that ran while the component was disabled.
    EXPECT_EQ(host->steps, 2) << "a disabled component's routine keeps running";
    host->SetEnabled(true);

    // Switching the whole object off ends its routines, unlike disabling the component. Switching
    // it on again must not bring them back.
    go->SetActive(false);
    engine.RunFrame();
    go->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(host->steps, 2) << "stopped by deactivation, not resumed on reactivation";
    EXPECT_EQ(engine.scene().routines().running(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerIsNeverResumed) {
    host->StartRoutine(host->Counter(100));
    // A Ref turns false once its object is destroyed, so it can be tested after the raw pointer
    // has become useless.
    Ref<Host> ref(host);
    Object::Destroy(host);
    engine.RunFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scene().routines().running(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    go->SetActive(false);
    // Calling Counter only creates the routine; StartRoutine is what runs it. That is why a
    // refused start leaves steps at 0, and the handle that comes back already counts as done.
    RoutineHandle h = host->StartRoutine(host->Counter(1));
    EXPECT_TRUE(h.done());
    EXPECT_EQ(host->steps, 0);
    EXPECT_TRUE(Log::Contains("Coroutine couldn't be started because the game object 'host' is inactive!"));
}

TEST_F(RoutineTest, WaitsForNestedRoutineAndHandles) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"child0"}));
    // The child pauses twice, so it ends in the second frame.
    engine.RunFrames(2);
    ASSERT_GE(host->log.size(), 2u);
    auto it = std::find(host->log.begin(), host->log.end(), "child1");
    ASSERT_NE(it, host->log.end());
    EXPECT_EQ(*(it + 1), "parent") << "the parent resumes right after the child ends";

    // Waiting on a handle from another routine.
    RoutineHandle counter = host->StartRoutine(host->Counter(5));
    bool after = false;
    struct Waiter : Behaviour {
        Routine Wait(RoutineHandle h, bool* flag) {
            co_await h;
            *flag = true;
        }
    };
    auto* w = go->AddComponent<Waiter>();
    w->StartRoutine(w->Wait(counter, &after));
    // Counter(5) ends in its fifth frame, so the waiter must still be paused after four. The two
    // frames that follow include one to spare.
    engine.RunFrames(4);
    EXPECT_FALSE(after);
    engine.RunFrames(2);
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
    RoutineHandle a = host->StartRoutine(host->Counter(100));
    host->StartRoutine(host->Counter(100));
    // Stops one routine by its handle while the other, of the same owner, goes on.
    host->StopRoutine(a);
    EXPECT_TRUE(a.done());
    engine.RunFrame();
    EXPECT_EQ(host->steps, 3); // 2 starts + 1 resume of the remaining routine
    host->StopAllRoutines();
    engine.RunFrames(2);
    EXPECT_EQ(host->steps, 3);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrameFromTheNext) {
    bool flag = true;
    host->StartRoutine(host->Until(&flag));
    EXPECT_TRUE(host->log.empty()) << "even a true condition waits for the next frame";
    engine.RunFrame();
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "until"), host->log.end());

    host->log.clear();
    // Now the condition is false from the start: five frames must not let the routine through, and
    // the first frame after the change must.
    flag = false;
    host->StartRoutine(host->Until(&flag));
    engine.RunFrames(5);
    EXPECT_EQ(std::find(host->log.begin(), host->log.end(), "until"), host->log.end());
    flag = true;
    engine.RunFrame();
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "until"), host->log.end());
}

// Effects started during play, some waiting for a nested routine.
class Effects : public Behaviour {
  public:
    int ended = 0;
    // With 0 frames it ends inside the call that starts it, which the warm-up relies on as one of
    // its cases.
    Routine Flash(int frames) {
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        ++ended;
    }
    Routine Nested() {
        // Flash raises the count itself when it ends, so one nested routine adds two in all.
        co_await Flash(1);
        co_await WaitForSeconds(0.02f);
        ++ended;
    }
    // A condition as large as a wait may hold (four pointers): kept in place, never on the heap.
    Routine Fade(int frames) {
        // Fixed once as a frame number, so the condition only has to compare.
        const int until = Time::frameCount() + frames;
        const int* now = &clock;
        int* count = &ended;
        const Effects* self = this;
        // The last two captures are never null and do not affect the answer. They are there to
        // bring the condition up to the largest size allowed.
        co_await WaitUntil([now, until, count, self] { return *now >= until && self && count; });
        ++ended;
    }
    // Copied in Update, which runs before waiting routines are looked at, so the condition sees
    // the number of the current frame.
    int clock = 0;
    void Update() override { clock = Time::frameCount(); }
};

TEST(RoutineRecycling, RoutinesStartedDuringPlayAllocateNothingOnceWarm) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "not counted in sanitizer builds";
    Engine engine;
    engine.SetFixedFrameTime(1.0 / 60.0);
    Effects* fx = engine.scene().CreateGameObject("fx")->AddComponent<Effects>();
    // Mixes routines of different lengths and starts them in an order that depends only on i, so
    // both runs need the same storage: 60 flashes, 12 nested ones and 10 fades.
    auto play = [&] {
        for (int i = 0; i < 60; ++i) {
            fx->StartRoutine(fx->Flash(i % 4));
            if (i % 5 == 0) fx->StartRoutine(fx->Nested());
            if (i % 6 == 0) fx->StartRoutine(fx->Fade(i % 3));
            engine.RunFrame();
        }
        engine.RunFrames(5); // let the last ones end
    };
    play(); // frames, records and lists grow to what this needs
    const int endedWarm = fx->ended;
    std::size_t made = 0;
    {
        // Counts only while it is in scope, so just the second run is measured.
        testsupport::AllocationCounter counter;
        play();
        made = counter.count();
    }
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(fx->ended, 2 * endedWarm);
    // 60 + 24 + 10 = 94 after the first run, and the second must double it. Without this check,
    // routines that never ran would pass as free of allocations.
    EXPECT_EQ(endedWarm, 60 + 2 * 12 + 10) << "every flash and fade ends, and each nested one ends twice";
}

// What a wait condition may hold: GCC 12 destroys the captures of a lambda built inside a co_await
// once too often, which released a captured std::shared_ptr while its routine still used it. Owners
// are refused at compile time; a pointer to an owner kept by the routine is the way.
struct Job {
    bool done = false;
};
class Waiter : public Behaviour {
  public:
    // Stays -1 until the routine gets past its wait, so a count that was never taken cannot be
    // mistaken for a real one.
    long usesAfterWait = -1;
    int reads = 0;
    // The owner stays with the routine; the condition only borrows it. Used again after a later
    // pause, where a released owner showed as a use after free.
    Routine Follow(std::shared_ptr<Job> job) {
        // The shared pointer is a parameter and so lives in the routine's frame as long as the
        // routine does. That keeps the plain pointer in the condition valid.
        co_await WaitUntil([j = job.get()] { return j->done; });
        usesAfterWait = job.use_count();
        co_await NextFrame();
        job->done = false;
    }
    // The condition deactivates its own object, which stops this routine, and reads its captures
    // afterwards: the routine's frame and the condition must outlive the call.
    Routine StopFromCondition() {
        GameObject* go = gameObject();
        int* count = &reads;
        int step = 2; // a real capture: read from the condition after the stop
        // SetActive stops the routine while its condition is still running. The captures are read
        // after that, so they may be released only once the call has returned.
        co_await WaitUntil([go, count, step] {
            go->SetActive(false);
            *count += step;
            return true;
        });
        ++reads; // never: the routine was stopped
    }
};

TEST(RoutineWaitCondition, OwnersAreRefusedAndPointersToThemKeepTheCountRight) {
    {
        auto owner = std::make_shared<Job>();
        // Each of the next lambdas captures something that owns memory: a shared pointer, a
        // std::function or a string.
        std::function<bool()> fn = [] { return true; };
        std::string text = "x";
        auto owningShared = [owner] { return owner->done; };
        auto owningFunction = [fn] { return fn(); };
        auto owningString = [text] { return text.empty(); };
        Job* p = owner.get();
        // Five pointers, one more than a condition has room for. It owns nothing, so only its size
        // is the reason to refuse it.
        auto tooLarge = [p, a = p, b = p, c = p, d = p] { return p && a && b && c && d; };
        auto borrowing = [p] { return p->done; };
        // These are checked while compiling: if a wait began to accept an owner, the test would
        // not build. A bare std::function is refused as well, not just a lambda that holds one.
        static_assert(!std::is_constructible_v<WaitUntil, decltype(owningShared)>);
        static_assert(!std::is_constructible_v<WaitWhile, decltype(owningFunction)>);
        static_assert(!std::is_constructible_v<WaitUntil, decltype(owningString)>);
        static_assert(!std::is_constructible_v<WaitUntil, std::function<bool()>>);
        static_assert(!std::is_constructible_v<WaitUntil, decltype(tooLarge)>);
        // The accepted form, a single borrowed pointer, works for both kinds of wait. It shows
        // that the refusals above are not refusing everything.
        static_assert(std::is_constructible_v<WaitUntil, decltype(borrowing)>);
        static_assert(std::is_constructible_v<WaitWhile, decltype(borrowing)>);
    }

    auto shared = std::make_shared<Job>();
    Log::SetEcho(false);
    Engine engine;
    engine.SetFixedFrameTime(1.0 / 60.0);
    Waiter* w = engine.scene().CreateGameObject("w")->AddComponent<Waiter>();
    // Watches the job without adding to its use count.
    std::weak_ptr<Job> watch = shared;
    // Moved, not copied, so that the test keeps no share. With a copy left here the count of 1
    // below could not hold.
    RoutineHandle h = w->StartRoutine(w->Follow(std::move(shared)));
    engine.RunFrames(3);
    ASSERT_FALSE(watch.expired()) << "the routine's parameter keeps the job";
    // lock() makes a second owner only until the end of this statement, so it is gone before the
    // routine counts.
    watch.lock()->done = true;
    // The first frame ends the wait and takes the count, the second passes the later pause and
    // ends the routine.
    engine.RunFrames(2);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(w->usesAfterWait, 1) << "only the routine's own share is left";
    EXPECT_TRUE(watch.expired()) << "and it goes with the routine";
}

TEST(RoutineWaitCondition, ConditionMayStopItsOwnRoutine) {
    Log::SetEcho(false);
    Engine engine;
    engine.SetFixedFrameTime(1.0 / 60.0);
    GameObject* go = engine.scene().CreateGameObject("w");
    Waiter* w = go->AddComponent<Waiter>();
    // The condition is first checked in the next frame, so the object is still active when this
    // returns.
    RoutineHandle h = w->StartRoutine(w->StopFromCondition());
    engine.RunFrames(3);
    EXPECT_TRUE(h.done());
    // The condition adds 2 each time it runs. A second run would give 4, and a routine that went
    // on would give 3.
    EXPECT_EQ(w->reads, 2) << "the condition ran once to its end, the routine never went on";
    EXPECT_FALSE(go->activeSelf());
    // Active again, but a stopped routine leaves nothing to resume, so the count must not move.
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(w->reads, 2) << "a stopped routine is never resumed";
}

} // namespace
