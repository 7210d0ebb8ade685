/*
 * Records lifecycle hooks as "id.Hook" strings in one shared list and checks their order and
 * absence as objects are created, toggled, destroyed, copied and shut down. Tests usually create
 * an object inactive, name its recorder and then activate it, because Awake runs on activation and
 * would otherwise be logged under the default id. Many then run a frame and clear the list, so
 * that the assertions see only the step under test. Some hooks fire inside the triggering call and
 * others wait for the next frame; where a test places RunFrame shows which.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

class Recorder : public Behaviour {
  public:
    std::string id = "?";
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
    void OnApplicationQuit() override { gCalls.push_back(id + ".OnApplicationQuit"); }
};

class Early : public Recorder {
  public:
    // Lower values run first. Recorder declares no order of its own, and -5 puts this type ahead
    // of it.
    static constexpr int ExecutionOrder = -5;
};

// Spawns a Recorder during Update.
class Spawner : public Behaviour {
  public:
    bool done = false;
    void Update() override {
        // Limits the spawning to one object. Without it the second frame would log another
        // S.Start, which the test expects to be absent.
        if (done) return;
        done = true;
        auto* r = GameObject::Create("spawned")->AddComponent<Recorder>();
        // The object is already active, so Awake and OnEnable were logged under "?" when the
        // component was added. Start and later hooks carry the new id.
        r->id = "S";
        gCalls.push_back("spawned");
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gCalls.clear();
        Log::Clear();
        Log::SetEcho(false);
        engine.SetFixedFrameTime(1.0 / 60.0);
    }
    Engine engine;
    Recorder* Add(GameObject* go, const std::string& id) {
        auto* r = go->AddComponent<Recorder>();
        r->id = id; // set after Awake: tests below only name components created while inactive
        return r;
    }
    // Gives the position of the first match only, so tests clear the list before checking a later
    // frame. A result of -1 is how they assert that a hook did not run.
    static int IndexOf(const std::string& call) {
        for (std::size_t i = 0; i < gCalls.size(); ++i)
            if (gCalls[i] == call) return (int)i;
        return -1;
    }
};

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndStartPrecedesFirstUpdate) {
    GameObject* go = engine.scene().CreateGameObject("A");
    go->SetActive(false);
    Recorder* a = Add(go, "A");
    Recorder* b = Add(go, "B");
    // Disabled before the first activation, which separates the two conditions: Awake needs only
    // an active object, while OnEnable, Start and Update also need an enabled component.
    b->SetEnabled(false);
    EXPECT_TRUE(gCalls.empty()) << "no hooks on an inactive object";

    go->SetActive(true);
    // Awake runs for the disabled component too; OnEnable only for the enabled one.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake"}));
    gCalls.clear();

    engine.RunFrame();
    EXPECT_EQ(gCalls.front(), "A.Start");
    EXPECT_LT(IndexOf("A.Update"), IndexOf("A.LateUpdate"));
    EXPECT_EQ(IndexOf("B.Start"), -1);
    EXPECT_EQ(IndexOf("B.Update"), -1);
    (void)a;
}

TEST_F(LifecycleTest, LoadedSceneAwakesEverythingBeforeAnyStartInExecutionOrder) {
    GameObject* x = engine.scene().CreateGameObject("X");
    engine.scene().SetBuilding(true);
    // Added before the early one on purpose of the check: the expected order has to come from
    // ExecutionOrder, not from the order of adding. Nothing is activated yet, so ids can be set
    // before Awake without deactivating the object.
    auto* late = static_cast<Recorder*>(engine.scene().AddUnactivated(x, ComponentType::Of<Recorder>()));
    late->id = "late";
    auto* early = static_cast<Recorder*>(engine.scene().AddUnactivated(x, ComponentType::Of<Early>()));
    early->id = "early";
    engine.scene().SetBuilding(false);
    engine.scene().ActivateLoaded({x});
    engine.RunFrame();
    std::vector<std::string> head(gCalls.begin(), gCalls.begin() + 6);
    // Awake and OnEnable run as a pair for each component, and both pairs finish before the first
    // Start.
    EXPECT_EQ(head, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable",
                                              "early.Start", "late.Start"}));
    EXPECT_LT(IndexOf("early.Update"), IndexOf("late.Update"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsThatFrameAndUpdatesNextFrame) {
    engine.scene().CreateGameObject("spawner")->AddComponent<Spawner>();
    engine.RunFrame();
    int spawned = IndexOf("spawned");
    ASSERT_GE(spawned, 0);
    // Start comes later in the same frame than the Update that did the spawning, but the new
    // object has missed that Update phase and gets its first Update in the next frame.
    EXPECT_GT(IndexOf("S.Start"), spawned);
    EXPECT_EQ(IndexOf("S.Update"), -1);
    EXPECT_GT(IndexOf("S.LateUpdate"), -1) << "started before LateUpdate, so it joins it";
    gCalls.clear();
    engine.RunFrame();
    EXPECT_GE(IndexOf("S.Update"), 0);
    EXPECT_EQ(IndexOf("S.Start"), -1);
}

TEST_F(LifecycleTest, DeferredDestroyRunsDisableThenDestroyForChildrenToo) {
    GameObject* parent = engine.scene().CreateGameObject("P");
    parent->SetActive(false);
    // Inactive through its parent, so the child's recorder can also be named before its Awake.
    // Activating the parent then wakes both.
    GameObject* child = engine.scene().CreateGameObject("C", parent->transform());
    Add(parent, "P");
    Add(child, "C");
    parent->SetActive(true);
    engine.RunFrame();
    gCalls.clear();

    Ref<GameObject> childRef(child);
    // Called between frames, so it only marks the object: no hook runs and references still
    // resolve. The next frame carries out the destruction before its Update phase.
    Object::Destroy(parent);
    EXPECT_TRUE(childRef) << "still usable until the phase ends";
    EXPECT_TRUE(gCalls.empty());
    engine.RunFrame();
    // The reference turns false by itself once the child is destroyed along with its parent, so it
    // can be tested where a raw pointer could not.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    EXPECT_LT(IndexOf("P.OnDisable"), IndexOf("P.OnDestroy"));
    EXPECT_LT(IndexOf("C.OnDisable"), IndexOf("C.OnDestroy"));
    EXPECT_EQ(IndexOf("P.Update"), -1) << "destroyed before the Update phase";
}

TEST_F(LifecycleTest, QuitSendsApplicationQuitThenDisableAndDestroy) {
    GameObject* go = engine.scene().CreateGameObject("Q");
    go->SetActive(false);
    Add(go, "Q");
    go->SetActive(true);
    engine.RunFrame();
    gCalls.clear();
    // The hooks run inside this call; the list is compared without another frame.
    engine.Quit();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Q.OnApplicationQuit", "Q.OnDisable", "Q.OnDestroy"}));
}

} // namespace

namespace {

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondAwakeOrStart) {
    GameObject* go = engine.scene().CreateGameObject("A");
    go->SetActive(false);
    Add(go, "A");
    go->SetActive(true);
    engine.RunFrame();
    gCalls.clear();
    // OnDisable is logged before SetActive returns, with no frame needed.
    go->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnDisable"}));
    engine.RunFrame();
    EXPECT_EQ(IndexOf("A.Update"), -1);
    gCalls.clear();
    go->SetActive(true);
    engine.RunFrame();
    // OnEnable comes from SetActive itself, ahead of anything the frame adds. Awake and Start stay
    // absent because each runs once in a component's life.
    EXPECT_EQ(gCalls.front(), "A.OnEnable");
    EXPECT_EQ(IndexOf("A.Awake"), -1);
    EXPECT_EQ(IndexOf("A.Start"), -1);
    EXPECT_GE(IndexOf("A.Update"), 0);
}

TEST_F(LifecycleTest, TimedImmediateAndComponentDestruction) {
    GameObject* a = engine.scene().CreateGameObject("timed");
    GameObject* b = engine.scene().CreateGameObject("immediate");
    GameObject* c = engine.scene().CreateGameObject("holder");
    c->SetActive(false);
    Recorder* part = Add(c, "part");
    c->SetActive(true);
    Ref<GameObject> ra(a);

    Object::Destroy(a, 0.5f); // game time
    // At 1/60 s a frame, 29 frames make about 0.483 s, short of the delay, and 31 make about 0.517
    // s, past it. Frame 30 lands on 0.5 itself, where rounding could decide either way, so nothing
    // is asserted there.
    engine.RunFrames(29);
    EXPECT_TRUE(ra);
    engine.RunFrames(2);
    EXPECT_FALSE(ra);

    Object::DestroyImmediate(b);
    // Found missing without running a frame, unlike the deferred Destroy.
    EXPECT_EQ(GameObject::Find("immediate"), nullptr);

    gCalls.clear();
    // Destroying a component leaves its object in place: the recorder is gone after the frame, but
    // the holder can still be found.
    Object::Destroy(part);
    engine.RunFrame();
    // Flushed after the fixed-step phase, before Update.
    EXPECT_LT(IndexOf("part.OnDisable"), IndexOf("part.OnDestroy"));
    EXPECT_EQ(IndexOf("part.Update"), -1);
    EXPECT_EQ(c->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("holder"), nullptr);

    // A Transform can't be removed on its own, so the request is refused with a logged message.
    Object::Destroy(c->transform());
    EXPECT_TRUE(Log::Contains(
        "Destroying the Transform component is not permitted; destroy the GameObject instead."));
}

TEST_F(LifecycleTest, InstantiatingAComponentCopiesItsObject) {
    GameObject* go = engine.scene().CreateGameObject("orig");
    go->SetActive(false);
    Recorder* r = Add(go, "orig");
    go->SetActive(true);
    // Copies the whole GameObject and returns the matching component on the copy, which is why the
    // clone's name can be read through it.
    Recorder* copy = Object::Instantiate(r);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, r);
    EXPECT_EQ(copy->gameObject()->name, "orig(Clone)");
    // Recorder has no Describe, so id is unknown to the copying step and the clone keeps "?"
    // instead of "orig".
    EXPECT_EQ(copy->id, "?") << "undeclared fields keep their constructor values";
}

} // namespace
