/*
 * Checks delayed and repeating calls against a clock that moves in known steps, so that each due
 * time can be worked out by hand. The fixture leaves the clock at 0.1 with one component ready;
 * tests then schedule calls by registered name or by lambda, run frames and count what fired.
 * Between them they cover ordering within a frame, time scale, cancelling, sleeping while
 * inactive, rejected requests and the reuse of call slots. Due times count from the moment of
 * scheduling, so the number of frames run beforehand matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
  public:
    int ticks = 0;
    int firstTickFrame = -1;
    void Tick() {
        // The post-increment makes this true for the first call alone, so later calls leave the
        // recorded frame untouched.
        if (ticks++ == 0) firstTickFrame = Time::frameCount();
    }
    // Scheduling by the string "Tick" relies on this registration; the lambda overloads don't need
    // it.
    static void Describe(TypeBuilder& t) { t.Method("Tick", &Ticker::Tick); }
};

class InvokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        engine.SetFixedFrameTime(0.1);
        // Run before the component exists, so it only moves the clock. A delay of 0.25 in a test
        // therefore means due at 0.35.
        engine.RunFrame(); // time 0.1
        go = engine.scene().CreateGameObject("t");
        ticker = go->AddComponent<Ticker>();
    }
    Engine engine;
    GameObject* go = nullptr;
    Ticker* ticker = nullptr;
};

TEST_F(InvokeTest, DelayedCallFiresOnTheFrameItFallsDue) {
    ticker->Invoke("Tick", 0.25f); // due at 0.35: frame 4 (0.4)
    EXPECT_TRUE(ticker->IsInvoking("Tick"));
    engine.RunFrames(2);
    EXPECT_EQ(ticker->ticks, 0);
    engine.RunFrame();
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->firstTickFrame, 4);
    EXPECT_FALSE(ticker->IsInvoking());
}

TEST_F(InvokeTest, RepeatingCallsFollowScaledTime) {
    ticker->InvokeRepeating("Tick", 0, 0.2f);
    engine.RunFrames(10); // frames at 0.2 .. 1.1; calls due at 0.1, 0.3, ..., 1.1
    EXPECT_EQ(ticker->ticks, 6);

    // The clock stands still at 1.1, so the call due at 1.3 stays pending instead of being lost.
    Time::SetTimeScale(0);
    engine.RunFrames(10);
    EXPECT_EQ(ticker->ticks, 6) << "nothing fires at time scale 0";

    Time::SetTimeScale(2);
    engine.RunFrames(10); // two seconds of game time: due at 1.3 .. 3.1
    // Each frame now advances 0.2, taking the clock from 1.1 to 3.1. The ten calls from 1.3 to 3.1
    // raise the count from 6 to 16.
    EXPECT_EQ(ticker->ticks, 16);
}

TEST_F(InvokeTest, FastRateCatchesUpWithinAFrame) {
    ticker->InvokeRepeating("Tick", 0, 0.025f);
    engine.RunFrame(); // 0.1 s: calls due at 0.1, 0.125, 0.15, 0.175, 0.2
    EXPECT_EQ(ticker->ticks, 5);
}

TEST_F(InvokeTest, DueCallsRunByDueTimeThenCreationAndCancelsTakeEffectAtOnce) {
    // The lambdas below hold a reference to this local and the repeating one is still pending at
    // the end, so no frame may run once the test body has returned.
    std::vector<std::string> order;
    auto* other = go->AddComponent<Ticker>();
    // Due in one frame (0.1 .. 0.2): by due time, equal times by creation, whatever the owner.
    ticker->Invoke([&] { order.push_back("b@0.15"); }, 0.05f);
    other->Invoke([&] { order.push_back("c@0.12"); }, 0.02f);
    ticker->InvokeRepeating([&] { order.push_back("r"); }, 0.01f, 0.035f); // 0.11, 0.145, 0.18
    other->Invoke([&] { order.push_back("d@0.15"); }, 0.05f);
    // Fires at 0.13 and removes a call due at 0.18 in the very frame being processed. A cancel
    // must therefore reach calls that the current frame would still have run.
    ticker->Invoke(
        [&] {
            order.push_back("cancel@0.13");
            other->CancelInvoke("late");
        },
        0.03f);
    other->Invoke([&] { order.push_back("late@0.18"); }, 0.08f, "late");
    engine.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"r", "c@0.12", "cancel@0.13", "r", "b@0.15", "d@0.15", "r"}));
}

TEST_F(InvokeTest, KeepsFiringWhileDisabledOrInactiveAndEndsWithTheComponent) {
    // The last argument names the lambda, which is what lets IsInvoking and CancelInvoke find it.
    ticker->InvokeRepeating([this] { ticker->Tick(); }, 0, 0.1f, "lambda");
    ticker->SetEnabled(false);
    go->SetActive(false);
    engine.RunFrames(3); // due at 0.1 (before the first Update), 0.2, 0.3, 0.4
    EXPECT_EQ(ticker->ticks, 4);
    EXPECT_TRUE(ticker->IsInvoking("lambda"));

    ticker->CancelInvoke("lambda");
    EXPECT_FALSE(ticker->IsInvoking());
    ticker->InvokeRepeating("Tick", 0, 0.1f);
    // Destruction is deferred, so frames must run before the result shows. The count covers the
    // whole scene: zero means that the pending Tick went with its component.
    Object::Destroy(ticker);
    engine.RunFrames(3);
    EXPECT_EQ(engine.scene().invokes().count(), 0u);
}

TEST_F(InvokeTest, AWhileActiveCallSleepsOnItsBeatAndKeepsItsPlace) {
    std::vector<std::string> order;
    // Lives on its own object, so that deactivating go puts only the ticker to sleep.
    auto* other = engine.scene().CreateGameObject("other")->AddComponent<Ticker>();
    // Both due at 0.15, 0.25, ...: the sleeper was made first, so it runs first whenever it is awake.
    ticker->InvokeRepeatingWhileActive([&] { order.push_back("sleeper"); }, 0.05f, 0.1f);
    other->InvokeRepeating([&] { order.push_back("plain"); }, 0.05f, 0.1f);
    engine.RunFrame(); // 0.2
    EXPECT_EQ(order, (std::vector<std::string>{"sleeper", "plain"}));

    order.clear();
    go->SetActive(false);
    engine.RunFrames(3); // 0.5: due at 0.25, 0.35, 0.45
    EXPECT_EQ(order, (std::vector<std::string>(3, "plain")));
    ticker->SetEnabled(true);
    go->SetActive(true);
    // The object is active again but the component is disabled. The frame to 0.6 adds just the
    // plain call due at 0.55, taking the three entries to four.
    ticker->SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(order.size(), 4u) << "a disabled component sleeps too";

    order.clear();
    ticker->SetEnabled(true);
    engine.RunFrame(); // 0.7: due at 0.65, on the old beat and in its old place
    // A single sleeper entry shows that the beats missed while asleep are not made up on waking.
    EXPECT_EQ(order, (std::vector<std::string>{"sleeper", "plain"}));
    EXPECT_TRUE(ticker->IsInvoking());

    // A call that puts its own object to sleep stops catching up within the frame.
    int fast = 0;
    other->InvokeRepeatingWhileActive(
        [&] {
            // The calls at 0.7 and 0.72 run. The second deactivates the owner, so the beats from
            // 0.74 onwards in this frame are skipped.
            if (++fast == 2) other->gameObject()->SetActive(false);
        },
        0, 0.02f);
    engine.RunFrame(); // 0.8: due at 0.7, 0.72, ..., 0.8
    EXPECT_EQ(fast, 2);
}

TEST_F(InvokeTest, BadRequestsAreLogged) {
    // An interval this small is refused outright: one error is logged and nothing is scheduled.
    ticker->InvokeRepeating("Tick", 0, 0.00001f);
    EXPECT_FALSE(ticker->IsInvoking());
    EXPECT_EQ(Log::ErrorCount(), 1u);
    ticker->Invoke("Missing", 0);
    // No frame has run since the request, so an unknown name is reported when Invoke is called,
    // not when the call would fall due.
    EXPECT_TRUE(
        Log::Contains("Trying to Invoke method: " + ticker->type().name + ".Missing couldn't be called."));
}

TEST(InvokeBeforeFirstFrame, ZeroDelayRunsBeforeTheFirstUpdate) {
    Engine engine;
    struct Probe : Behaviour {
        bool invoked = false;
        bool invokedBeforeUpdate = false;
        void Start() override {
            Invoke([this] { invoked = true; }, 0);
        }
        void Update() override {
            // Just one frame is run, so the flag can turn true only if a zero-delay call had set
            // invoked before that frame's Update.
            if (invoked && !invokedBeforeUpdate) invokedBeforeUpdate = true;
        }
    };
    auto* p = engine.scene().CreateGameObject("p")->AddComponent<Probe>();
    p->Invoke([p] { p->invoked = true; }, 0); // made outside a frame
    engine.RunFrame();
    EXPECT_TRUE(p->invokedBeforeUpdate);
}

} // namespace

namespace {

// A call that schedules itself again by name, and a repeating one.
class Rearming : public Behaviour {
  public:
    int checks = 0;
    int beats = 0;
    void CheckTheOffer() {
        ++checks;
        // Schedules the next check while the current one is still running, so the set of pending
        // calls changes in the middle of being processed.
        Invoke("CheckTheOffer", 0.3f);
    }
    void Beat() { ++beats; }
    static void Describe(TypeBuilder& t) {
        t.Method("CheckTheOffer", &Rearming::CheckTheOffer);
        t.Method("Beat", &Rearming::Beat);
    }
};

TEST(InvokeRecycling, CallsByNameAllocateNothingOnceWarmAndLetGoOfWhatTheyHeld) {
    Log::SetEcho(false);
    Engine engine;
    engine.SetFixedFrameTime(0.1);
    auto* r = engine.scene().CreateGameObject("r")->AddComponent<Rearming>();
    r->Invoke("CheckTheOffer", 0);
    r->InvokeRepeating("Beat", 0.05f, 0.2f);
    engine.RunFrames(10); // the call list and its slots grow to what this needs
    // Both branches run the same 60 frames, so the totals below hold whether or not allocations
    // can be counted.
    if (testsupport::AllocationCounter::available()) {
        testsupport::AllocationCounter counter;
        engine.RunFrames(60);
        EXPECT_EQ(counter.count(), 0u);
    } else {
        engine.RunFrames(60);
    }
    EXPECT_GE(r->checks, 20);
    // The 70 frames cover 7 seconds. Beats fall due at 0.05, 0.25 and so on up to 6.85, which
    // makes 35.
    EXPECT_EQ(r->beats, 35);

    // A slot given back drops the function it held; the next call takes the slot over.
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    int seen = 0;
    r->Invoke([held, &seen] { seen = *held; }, 0.1f, "Once");
    // Leaves the scheduled function as the sole owner of the int. Reading 1 through it shows that
    // the value lived until the call; the expired weak pointer shows that it was let go
    // afterwards.
    held.reset();
    engine.RunFrames(3);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(watch.expired()) << "a call that has run holds nothing";
    EXPECT_TRUE(r->IsInvoking("CheckTheOffer"));
    // Cancelling by name touches only the calls with that name, so Beat stays scheduled.
    r->CancelInvoke("CheckTheOffer");
    EXPECT_FALSE(r->IsInvoking("CheckTheOffer"));
    EXPECT_TRUE(r->IsInvoking("Beat"));
}

} // namespace
