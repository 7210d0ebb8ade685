/*
 * Exercises the component layer on top of the physics world: game objects with colliders and
 * rigidbodies are built in a real scene, stepped, and checked through their transforms, trigger
 * callbacks and raycasts. The fixture supplies the engine and builders for tracks and runners.
 * Logging behaviours append each callback to one global list, which the tests then count by exact
 * text. Most tests step the scene directly; one goes through the engine's frame loop to cover time
 * scaling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Shared by all TriggerLog instances and kept between tests, so SetUp has to clear it. The order
// of entries is the order in which the callbacks ran.
std::vector<std::string> gEvents;

// Records every trigger notification as "<id>.<phase>:<other object>".
class TriggerLog : public Behaviour {
  public:
    std::string id;
    void OnTriggerEnter(Collider* o) override { gEvents.push_back(id + ".Enter:" + o->gameObject()->name); }
    void OnTriggerStay(Collider* o) override { gEvents.push_back(id + ".Stay:" + o->gameObject()->name); }
    void OnTriggerExit(Collider* o) override { gEvents.push_back(id + ".Exit:" + o->gameObject()->name); }
};

// Returns its own object to the pool when something enters, like a collected soul.
class PoolOnEnter : public Behaviour {
  public:
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
};

// Harsher than PoolOnEnter: the object is destroyed inside its own callback, while the step may
// still have notifications to hand out.
class DestroyOnEnter : public Behaviour {
  public:
    void OnTriggerEnter(Collider*) override { Object::DestroyImmediate(gameObject()); }
};

// Compares whole entries, so id, phase and the other object's name must all match; an event that
// never came gives 0.
int Count(const std::string& e) {
    int n = 0;
    for (const auto& s : gEvents)
        n += s == e;
    return n;
}

// googletest builds a new fixture for each test, so every test gets its own engine and scene.
// Gravity, the log and gEvents are not part of the fixture and are reset by hand.
class PhysicsSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gEvents.clear();
        // The fixture also has a method named Log. A name in front of :: is looked up without
        // regard to functions, so this still means the engine class.
        Log::Clear();
        Log::SetEcho(false);
        Physics::SetGravity({0, -9.81f, 0});
    }
    // Gravity is static: without this, the -20 set by GravityIsClassWide would reach whatever test
    // runs next in the process.
    void TearDown() override { Physics::SetGravity({0, -9.81f, 0}); }

    Scene& scene() { return engine.scene(); }
    // Drives the scene directly with a fixed 0.02 s step, bypassing Engine::RunFrames, so the
    // number of physics steps is exact.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            scene().RunPhysicsStep(0.02f);
    }
    // Placed by the centre of its top face, so a test can state the resting height directly: with
    // the top at y = 0 and height 1, the object sits at y = -0.5.
    GameObject* Track(const std::string& name, const Vector3& topCentre, const Vector3& size) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform()->SetPosition(topCentre - Vector3(0, size.y / 2, 0));
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A body whose capsule reaches 0.5 below its origin.
    GameObject* Runner(const Vector3& at, bool colliderFirst = false) {
        GameObject* go = scene().CreateGameObject("Runner");
        go->transform()->SetPosition(at);
        // The height of 1 includes the round ends, which gives the reach of 0.5 either way from
        // the origin. On a track with its top at 0 the runner therefore rests at y = 0.5.
        auto addCapsule = [&] {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.25f);
            cap->SetHeight(1);
        };
        // A collider has to find its body whichever of the two components is added first, so
        // callers can choose the order.
        if (colliderFirst) addCapsule();
        // Keeps the capsule upright; if it tipped over, its reach below the origin would drop from
        // 0.5 to 0.25 and the resting heights would change.
        go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        if (!colliderFirst) addCapsule();
        return go;
    }
    // Returns the component so that a caller can go on to change it, for example to switch it off.
    TriggerLog* Log(GameObject* go, const std::string& id) {
        auto* l = go->AddComponent<TriggerLog>();
        l->id = id;
        return l;
    }
    std::shared_ptr<PhysicsScene> physics() { return PhysicsScene::Of(&scene()); }

    Engine engine;
};

} // namespace

TEST_F(PhysicsSceneTest, BodyLandsOnTheTrackAndItsTransformFollows) {
    for (bool colliderFirst : {false, true}) {
        // The second pass is shifted by 20 along z. Tracks are 10 long, so the runner and track
        // left over from the first pass do not interfere.
        Track("Track" + std::to_string(colliderFirst), {0, 0, 20.0f * colliderFirst}, {4, 1, 10});
        GameObject* r = Runner({0, 2, 20.0f * colliderFirst}, colliderFirst);
        // The feet start 1.5 above the track and need about 28 steps to fall that far; 100 steps
        // leave time to settle.
        Step(100);
        EXPECT_NEAR(r->transform()->position().y, 0.5f, 1e-4f) << colliderFirst;
        EXPECT_NEAR(r->GetComponent<Rigidbody>()->velocity().y, 0, 1e-5f) << colliderFirst;
    }
}

TEST_F(PhysicsSceneTest, ScriptMovesTheBodySidewaysWhilePhysicsKeepsItsHeight) {
    // The track covers z from -2 to 2, so the runner leaves it a little after i = 20 and falls for
    // the remaining steps.
    Track("Track", {0, 0, 0}, {4, 1, 4});
    GameObject* r = Runner({0, 0.5f, 0});
    // The game places the body on the rail each frame; past the track's end it falls.
    for (int i = 0; i < 60; ++i) {
        Vector3 p = r->transform()->position();
        // Only z is overwritten. Writing back the y just read keeps the height that physics
        // produced; a constant here would cancel the fall.
        r->transform()->SetPosition({p.x, p.y, i * 0.1f});
        Step();
    }
    // The last placement is 59 * 0.1. Being placed by hand must not give the body a forward speed
    // that carries it further.
    EXPECT_NEAR(r->transform()->position().z, 5.9f, 1e-4f);
    EXPECT_LT(r->transform()->position().y, -1);
}

TEST_F(PhysicsSceneTest, TriggerNotifiesScriptsOnBothObjectsIncludingDisabledOnes) {
    GameObject* soul = scene().CreateGameObject("Soul");
    soul->transform()->SetPosition({0, 0, 1});
    auto* sphere = soul->AddComponent<SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetIsTrigger(true);
    // A disabled behaviour must still receive trigger callbacks, which the soul counts below rely
    // on.
    Log(soul, "soul")->SetEnabled(false);
    GameObject* r = Runner({0, 0, 0});
    auto* rb = r->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Moves 0.1 per step. The shapes overlap while the centres are less than 0.3 + 0.25 = 0.55
    // apart, from about z = 0.45 to 1.55, so 30 steps cover enter, several stays and exit.
    rb->SetVelocity({0, 0, 5});
    Log(r, "runner");
    Step(30);
    EXPECT_EQ(Count("soul.Enter:Runner"), 1);
    EXPECT_EQ(Count("runner.Enter:Soul"), 1);
    EXPECT_GT(Count("soul.Stay:Runner"), 1);
    // Both sides must be told in each step, so the counts have to agree whatever their exact
    // number.
    EXPECT_EQ(Count("soul.Stay:Runner"), Count("runner.Stay:Soul"));
    EXPECT_EQ(Count("soul.Exit:Runner"), 1);
    EXPECT_EQ(Count("runner.Exit:Soul"), 1);
    ASSERT_GE(gEvents.size(), 2u);
    EXPECT_EQ(gEvents[0], "soul.Enter:Runner"); // the collider made first comes first
}

TEST_F(PhysicsSceneTest, ChildColliderRidesOnTheBodyAndBothObjectsHear) {
    GameObject* r = Runner({0, 0, 0});
    r->GetComponent<Rigidbody>()->SetUseGravity(false);
    Log(r, "runner");
    GameObject* feet = scene().CreateGameObject("Feet", r->transform());
    // The sensor spans y from -0.7 to -0.5, right below the capsule. The wall's top is at -0.55,
    // so the capsule passes over it and only the sensor can meet it.
    feet->transform()->SetLocalPosition({0, -0.6f, 0});
    auto* sensor = feet->AddComponent<BoxCollider>();
    sensor->SetSize({0.2f, 0.2f, 0.2f});
    sensor->SetIsTrigger(true);
    Log(feet, "feet");
    EXPECT_EQ(sensor->attachedRigidbody(), r->GetComponent<Rigidbody>());

    GameObject* wall = scene().CreateGameObject("Wall");
    wall->transform()->SetPosition({0, -0.6f, 3});
    wall->AddComponent<BoxCollider>()->SetSize({1, 0.1f, 0.1f});
    Log(wall, "wall");
    r->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Step(40);
    EXPECT_EQ(Count("feet.Enter:Wall"), 1);
    // The runner hears of the wall through its child's collider: the event goes to the collider's
    // own object and also to the object holding the body.
    EXPECT_EQ(Count("runner.Enter:Wall"), 1);
    // The wall is told the object that carries the collider, Feet, and not the body's object.
    EXPECT_EQ(Count("wall.Enter:Feet"), 1);
    // The sensor moved with the body.
    RaycastHit hit;
    // After 40 steps of 0.1 the body is at z = 4, well past the wall, which ends at 3.05. A ray
    // across that spot can only meet the sensor if it travelled along.
    ASSERT_TRUE(Physics::Raycast({5, -0.6f, 4}, {-1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider, sensor);
    EXPECT_EQ(hit.rigidbody(), r->GetComponent<Rigidbody>());
}

TEST_F(PhysicsSceneTest, PooledTileCostsNothingAndEntersWhereItIsPlaced) {
    GameObject* tile = scene().CreateGameObject("Tile");
    GameObject* obstacle = scene().CreateGameObject("Obstacle", tile->transform());
    auto* box = obstacle->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    Log(obstacle, "obstacle");
    // Taken while the obstacle is still active, so switching off its parent must lower the count
    // by exactly one.
    const size_t before = physics()->world().activeStaticCount();
    tile->SetActive(false);
    EXPECT_EQ(physics()->world().activeStaticCount(), before - 1);
    EXPECT_EQ(physics()->activeColliderCount(), 0u);

    GameObject* r = Runner({0, 20, 0});
    r->GetComponent<Rigidbody>()->SetUseGravity(false);
    tile->transform()->SetPosition({0, 20, 0}); // moved while pooled
    Step(3);
    // The tile now overlaps the runner, but an inactive collider takes no part in the step and
    // yields no events.
    EXPECT_TRUE(gEvents.empty());
    tile->SetActive(true);
    // One step is enough: the collider must come back at the place the tile was given while off,
    // not where it was switched off.
    Step();
    EXPECT_EQ(Count("obstacle.Enter:Runner"), 1);
    // Back to the pool during the overlap: no exit, and a fresh enter when it comes back.
    tile->SetActive(false);
    Step();
    EXPECT_EQ(Count("obstacle.Exit:Runner"), 0);
    tile->SetActive(true);
    Step();
    EXPECT_EQ(Count("obstacle.Enter:Runner"), 2);
}

TEST_F(PhysicsSceneTest, ReceiverSwitchingItselfOffOrDestroyingItselfIsSafe) {
    GameObject* r = Runner({0, 0, 0});
    r->GetComponent<Rigidbody>()->SetUseGravity(false);
    Log(r, "runner");
    for (int i = 0; i < 2; ++i) {
        // Both souls appear at the origin, on top of the runner, so their enters fall into the
        // same step and one receiver's change happens while the other's events are pending.
        GameObject* soul = scene().CreateGameObject(i ? "Doomed" : "Soul");
        soul->AddComponent<SphereCollider>()->SetIsTrigger(true);
        if (i)
            soul->AddComponent<DestroyOnEnter>();
        else
            soul->AddComponent<PoolOnEnter>();
    }
    // The first step produces the enters. The two further steps would log a stay or an exit if a
    // removed soul were still tracked.
    Step(3);
    EXPECT_EQ(Count("runner.Enter:Soul"), 1);
    EXPECT_EQ(Count("runner.Enter:Doomed"), 1);
    EXPECT_EQ(Count("runner.Stay:Soul"), 0);
    EXPECT_EQ(Count("runner.Exit:Soul"), 0);
    // Only the runner's capsule is left.
    EXPECT_EQ(physics()->activeColliderCount(), 1u);
}

TEST_F(PhysicsSceneTest, RaycastReturnsTheComponentAndSeesMovedTransformsAtOnce) {
    GameObject* button = scene().CreateGameObject("Button");
    button->transform()->SetPosition({0, 0, 10});
    auto* box = button->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.transform(), button->transform());
    // The default box is 1 wide, so its near face is at 10 - 0.5.
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    // The menu slides the button away while paused: no physics step in between.
    button->transform()->SetPosition({0, 0, 50});
    // The query itself must pick up changed transforms; waiting for the next step would still
    // report 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_FLOAT_EQ(hit.distance, 49.5f);
    // The near face is now at 49.5, beyond the range of 40.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 40));
    EXPECT_TRUE(box->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    button->layer = 2; // "Ignore Raycast"
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    button->layer = 0;
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    // Asking the collider directly does not get round its being disabled.
    EXPECT_FALSE(box->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
}

TEST_F(PhysicsSceneTest, ScaleAndOrientationOfTheObjectApply) {
    GameObject* parent = scene().CreateGameObject("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* go = scene().CreateGameObject("Box", parent->transform());
    go->AddComponent<BoxCollider>()->SetSize({1, 1, 3}); // 6 long along world x after scale and yaw
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
    // The near face is at x = -3, half of 3 * 2, so the ray travels 7. Ignoring the yaw would give
    // 9, ignoring the scale 8.5.
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
}

TEST_F(PhysicsSceneTest, FieldsLoadFromDataAndCopyWithInstantiate) {
    Json doc = Json::parse(R"({"objects": [
        {"name": "Obstacle", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 1, 3], "center": [0, 0.5, 0], "isTrigger": true}}]},
        {"name": "Soul", "components": [{"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}}]},
        {"name": "Body", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody", "fields": {"mass": 2, "drag": 0.05, "useGravity": false, "isKinematic": true}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}}]}
    ]})");
    ASSERT_TRUE(data::LoadSceneJson(scene(), doc, "test"));
    auto* box = scene().Find("Obstacle")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->size().Equals({2, 1, 3}));
    // The component and the physics collider behind it each hold these values, so loading has to
    // reach both.
    EXPECT_TRUE(box->physicsCollider()->isTrigger());
    EXPECT_TRUE(box->physicsCollider()->size().Equals({2, 1, 3}));
    EXPECT_FLOAT_EQ(scene().Find("Soul")->GetComponent<SphereCollider>()->radius(), 0.3f);
    auto* rb = scene().Find("Body")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    auto* cap = scene().Find("Body")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(cap->direction(), 2);
    // The collider loaded from data must find the body on the same object, just as one added from
    // code does.
    EXPECT_EQ(cap->attachedRigidbody(), rb);

    GameObject* copy = Object::Instantiate(scene().Find("Obstacle"));
    auto* copied = copy->GetComponent<BoxCollider>();
    EXPECT_TRUE(copied->isTrigger());
    EXPECT_TRUE(copied->center().Equals({0, 0.5f, 0}));
    // The copy needs a physics collider of its own; with a shared one, moving either object would
    // move the other's shape.
    EXPECT_NE(copied->physicsCollider(), box->physicsCollider());
}

TEST_F(PhysicsSceneTest, FrameLoopRunsPhysicsOnlyWhileTimeRuns) {
    // Each frame advances exactly one physics step's worth of time, so the result does not depend
    // on how fast the machine runs.
    engine.SetFixedFrameTime(0.02);
    Track("Track", {0, 0, 0}, {4, 1, 4});
    GameObject* soul = scene().CreateGameObject("Soul");
    soul->transform()->SetPosition({0, 0.5f, 0});
    soul->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Log(soul, "soul");
    GameObject* r = Runner({0, 3, 0});
    engine.RunFrames(100);
    EXPECT_NEAR(r->transform()->position().y, 0.5f, 1e-3f);
    EXPECT_EQ(Count("soul.Enter:Runner"), 1);
    Time::SetTimeScale(0);
    // An upward push that would lift the runner at once if a step ran; with time stopped, neither
    // height nor event count may change.
    r->GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    size_t events = gEvents.size();
    engine.RunFrames(10);
    EXPECT_NEAR(r->transform()->position().y, 0.5f, 1e-3f);
    EXPECT_EQ(gEvents.size(), events);
    // Time scale is static and the fixture does not reset it, so leaving 0 would freeze time for
    // later tests.
    Time::SetTimeScale(1);
}

TEST_F(PhysicsSceneTest, GravityIsClassWide) {
    Physics::SetGravity({0, -20, 0});
    GameObject* r = Runner({0, 0, 0});
    Step();
    // One step from rest: -20 * 0.02.
    EXPECT_FLOAT_EQ(r->GetComponent<Rigidbody>()->velocity().y, -0.4f);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -20);
}

TEST_F(PhysicsSceneTest, DestroyingTheBodyLeavesItsCollidersInPlace) {
    GameObject* r = Runner({0, 3, 0});
    auto* cap = r->GetComponent<CapsuleCollider>();
    Step(5);
    float y = r->transform()->position().y;
    Object::DestroyImmediate(r->GetComponent<Rigidbody>());
    // The collider outlives its body and turns static where it stands, so the next steps no longer
    // move it.
    EXPECT_EQ(cap->attachedRigidbody(), nullptr);
    Step(5);
    EXPECT_FLOAT_EQ(r->transform()->position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, cap);
    // The ray comes from above and meets the top of the capsule, 0.5 over its origin.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
}

TEST_F(PhysicsSceneTest, InactiveBodyStandsStillAndResumesWhereItIsPut) {
    GameObject* r = Runner({0, 10, 0});
    Step(5);
    float y = r->transform()->position().y;
    r->SetActive(false);
    Step(5);
    EXPECT_FLOAT_EQ(r->transform()->position().y, y);
    r->transform()->SetPosition({3, 20, 0});
    r->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(r->transform()->position().x, 3);
    EXPECT_LT(r->transform()->position().y, 20);
    // The bound holds whether or not the earlier fall speed survives: one step drops about 0.004
    // from rest, or 0.024 when five steps of speed are kept.
    EXPECT_GT(r->transform()->position().y, 19.9f);
}

TEST_F(PhysicsSceneTest, ColliderReparentedWhileOffJoinsItsNewBodyWhenItComesBack) {
    GameObject* r = Runner({0, 0, 0});
    r->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* shield = scene().CreateGameObject("Shield");
    auto* sphere = shield->AddComponent<SphereCollider>();
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    shield->SetActive(false);
    shield->transform()->SetParent(r->transform(), false);
    // The change of parent happened while inactive, so activation is the moment when the collider
    // must look for its body again.
    shield->SetActive(true);
    EXPECT_EQ(sphere->attachedRigidbody(), r->GetComponent<Rigidbody>());
    shield->SetActive(false);
    shield->transform()->SetParent(nullptr, true);
    shield->SetActive(true);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    // The body's own list must drop the shield too, leaving just the runner's capsule.
    EXPECT_EQ(r->GetComponent<Rigidbody>()->physicsBody()->colliders().size(), 1u);
}
