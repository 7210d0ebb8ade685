// Birds: which tiles get which bird, the first-in first-out pools, take-off on the first collider
// that comes, the flight and the three ways back to the pool. The birds are the content's templates.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/scenery/BirdPoolSc.h"
#include "game/scenery/BirdSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

using namespace engine;

namespace {

// Tests birds and their pool with content templates, hand-made tiles and a runner that is just a
// transform. FetchBird uses up one waiting bird and, where the tile allows it, sets a parrot or
// crow on the tile's spot, taken from the free ones or newly made. The bird flies off at a touch
// or a call of FlyOff, and returns after its flight, once the runner has passed it or when the run
// ends. The run's state is in the static GameInfo, and the fixed frame time lets seconds be
// counted as frames, 60 to one.
class Birds : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        ResetGameState();
        engine.SetFixedFrameTime(1.0 / 60.0);
        tutorial = GameObject::Create(SceneNames::TutorialControl)->AddComponent<Core_TutorialControlSc>();
        GameObject* poolGo = GameObject::Create(SceneNames::BirdPool);
        pool = poolGo->AddComponent<BirdPoolSc>();
        pool->ParrotPref = engine.scene().LoadTemplate("Environment/Birds/Parrot");
        pool->CrowPref = engine.scene().LoadTemplate("Environment/Birds/Crow");
        // The runner far behind the spots, heading +x like the tiles.
        runner = GameObject::Create("Runner")->transform();
        runner->SetPosition({-20, 0, 0});
        GameInfo::PlayerT = runner;
        // Must be true before a bird is placed, since a perched bird goes back to the pool once no
        // run is on.
        GameInfo::SessionInProgress = true;
        engine.RunFrames(1);
    }
    void TearDown() override {
        ResetGameState();
        Log::SetEcho(true);
    }

    // A tile of `config` with a bird spot at `spot` facing +x (or none).
    Core_Tile_ControlSc* Tile(int config, bool withSpot = true, Vector3 spot = {1, 0.05f, 0.2f}) {
        // The tile stands at the origin. A turn of 90 degrees about y takes the forward axis from
        // +z to +x, the runner's heading. Without a spot BirdPos keeps its initial value.
        GameObject* go = GameObject::Create("Tile");
        auto* tile = go->AddComponent<Core_Tile_ControlSc>();
        tile->Config = config;
        if (withSpot) {
            GameObject* s = engine.scene().CreateGameObject("BirdSpwn", go->transform());
            s->transform()->SetPositionAndRotation(spot, Quaternion::Euler({0, 90, 0}));
            tile->BirdPos = s->transform();
        }
        return tile;
    }
    // Returned birds stay children of the pool, only inactive, so the active flag tells them
    // apart. The list follows the order of the children, which lets the tests recognise a bird by
    // its index.
    std::vector<BirdSc*> ActiveBirds() const {
        std::vector<BirdSc*> out;
        for (Transform* c : pool->transform()->children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->GetComponent<BirdSc>());
        return out;
    }

    Engine engine;
    Core_TutorialControlSc* tutorial = nullptr;
    BirdPoolSc* pool = nullptr;
    Transform* runner = nullptr;
};

TEST_F(Birds, ForestTilesGetParrotsLavaTilesCrowsAndOtherZonesUseTheBirdUp) {
    struct Case {
        int config;
        bool spot;
        int birdType; // -1: no bird
    };
    for (const Case c :
         {Case{1, true, 0}, Case{3, true, 1}, Case{2, true, -1}, Case{4, true, -1}, Case{1, false, -1}}) {
        SCOPED_TRACE(c.config);
        pool->ReturnAllBirds();
        pool->PendingBirds = 2;
        pool->FetchBird(Tile(c.config, c.spot));
        // The waiting count drops by one even when the tile has no spot or belongs to a zone
        // without birds.
        EXPECT_EQ(pool->PendingBirds, 1);
        const auto birds = ActiveBirds();
        if (c.birdType < 0) {
            EXPECT_TRUE(birds.empty());
            continue;
        }
        ASSERT_EQ(birds.size(), 1u);
        BirdSc* bird = birds[0];
        EXPECT_EQ(bird->birdType, c.birdType);
        EXPECT_EQ(bird->BP, pool);
        EXPECT_FALSE(bird->flyanim);
        EXPECT_LT(Vector3::Distance(bird->transform()->position(), {1, 0.05f, 0.2f}), 1e-5f);
        EXPECT_NEAR(bird->initialY, 0.05f, 1e-6f);
        ASSERT_NE(bird->myAnim, nullptr); // found on the child "Bird" with both clips
        EXPECT_NE(bird->myAnim->State("Idle"), nullptr);
        EXPECT_NE(bird->myAnim->State("Fly"), nullptr);
        EXPECT_TRUE(bird->GetComponent<SphereCollider>()->enabled());
    }
    EXPECT_EQ(Log::ErrorCount(), 0u);
    for (const auto& e : Log::Entries())
        ADD_FAILURE() << e.message;
}

TEST_F(Birds, FreeBirdsAreReusedOldestFirstAndNewOnesMadeOnlyWhenNoneIsFree) {
    pool->PendingBirds = 10;
    pool->FetchBird(Tile(1));
    pool->FetchBird(Tile(1));
    pool->FetchBird(Tile(3));
    auto birds = ActiveBirds();
    ASSERT_EQ(birds.size(), 3u);
    BirdSc* first = birds[0];
    BirdSc* second = birds[1];
    pool->ReturnAllBirds();
    EXPECT_TRUE(ActiveBirds().empty());
    EXPECT_EQ(pool->ParrotPool.size(), 2u);
    EXPECT_EQ(pool->CrowPool.size(), 1u);

    pool->FetchBird(Tile(1));
    ASSERT_EQ(ActiveBirds().size(), 1u);
    EXPECT_EQ(ActiveBirds()[0], first);
    pool->FetchBird(Tile(1));
    // Two parrots and a crow make three children, the new parrot the fourth. The crow is free all
    // along but does not stand in for a parrot.
    pool->FetchBird(Tile(1)); // the two free parrots are out: a third is made
    EXPECT_EQ(pool->transform()->childCount(), 4);
    EXPECT_EQ(ActiveBirds()[1], second);

    // A bird of an unknown kind goes to no pool.
    BirdSc* odd = ActiveBirds()[2];
    odd->birdType = 7;
    pool->ReturnBird(odd);
    EXPECT_FALSE(odd->gameObject()->activeSelf());
    EXPECT_FALSE(pool->ParrotPool.contains(odd));
    EXPECT_FALSE(pool->CrowPool.contains(odd));
}

TEST_F(Birds, TheFirstColliderThatComesSendsTheBirdOffAndLaterOnesAreIgnored) {
    pool->PendingBirds = 1;
    pool->FetchBird(Tile(1, true, {0, 0.05f, 0}));
    BirdSc* bird = ActiveBirds().at(0);
    const float reach = bird->GetComponent<SphereCollider>()->radius();

    // A moving body, as the runner is, comes within reach.
    GameObject* body = GameObject::Create("Body");
    // The centre stays 0.3 outside the bird's reach, more than the body's own radius of 0.05, so
    // nothing touches yet; the move below takes it 0.1 inside.
    body->transform()->SetPosition({-reach - 0.3f, 0.05f, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    body->AddComponent<SphereCollider>()->SetRadius(0.05f);
    engine.RunFrames(2);
    EXPECT_FALSE(bird->flyanim);
    rb->MovePosition({-reach + 0.1f, 0.05f, 0});
    engine.RunFrames(2);
    ASSERT_TRUE(bird->flyanim);
    // A second take-off would set this time anew, so an unchanged value at the end shows that the
    // later body was ignored. With the bird's collider off, no other body can enter it.
    const float tookOff = bird->flyAnimtime;
    EXPECT_FALSE(bird->GetComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(bird->myAnim->IsPlaying("Fly"));
    EXPECT_FLOAT_EQ(bird->myAnim->State("Fly")->speed, BirdSc::FlyClipSpeed);

    // A second body entering later changes nothing.
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({0.5f, 0.3f, 0.5f});
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    other->AddComponent<SphereCollider>()->SetRadius(0.05f);
    engine.RunFrames(3);
    EXPECT_EQ(bird->flyAnimtime, tookOff);
}

TEST_F(Birds, AFlyingBirdSpeedsUpClimbsAlongItsCurveAndIsBackInThePoolAfterThreeSeconds) {
    pool->PendingBirds = 1;
    pool->FetchBird(Tile(3, true, {0, 0.05f, 0}));
    BirdSc* bird = ActiveBirds().at(0);
    bird->FlyOff();
    // The flight curve is read at the time since take-off and added to the height of the perch, so
    // the start is noted before another frame runs.
    const float start = Time::time();
    float lastX = bird->transform()->position().x;
    for (int i = 0; i < 60; ++i) {
        engine.RunFrames(1);
        const Vector3 p = bird->transform()->position();
        EXPECT_GT(p.x, lastX); // along its forward axis, +x here
        EXPECT_NEAR(p.z, 0, 1e-5f);
        EXPECT_NEAR(p.y, 0.05f + bird->yanim.Evaluate(Time::time() - start), 1e-5f);
        lastX = p.x;
    }
    // Twenty steps of 0.05 make 1.0, so after 60 frames the cap has long been reached.
    EXPECT_FLOAT_EQ(bird->speed, 1.0f); // 0.05 a frame, capped
    // These 110 frames bring the flight to 170, about 2.83 s; the next 30 make 200, about 3.33 s.
    // The margin is needed because the bird tests its time at intervals and not on the exact
    // frame.
    engine.RunFrames(60 * 2 - 10);
    EXPECT_TRUE(bird->gameObject()->activeSelf());
    engine.RunFrames(30); // past 3 s of flight, within one check
    EXPECT_FALSE(bird->gameObject()->activeSelf());
    EXPECT_EQ(pool->CrowPool.size(), 1u);
}

TEST_F(Birds, PerchedBirdsGoBackOnceBehindTheRunnerOrWhenTheRunIsOver) {
    pool->PendingBirds = 2;
    pool->FetchBird(Tile(1, true, {0, 0.05f, 0}));
    pool->FetchBird(Tile(1, true, {5, 0.05f, 0}));
    auto birds = ActiveBirds();
    ASSERT_EQ(birds.size(), 2u);
    // The limit lies between 0.9 and 1.2 behind the runner. Twelve frames are 0.2 s, enough for
    // the repeated check to come round.
    runner->SetPosition({0.9f, 0, 0}); // 0.9 past the first: not yet
    engine.RunFrames(12);
    EXPECT_TRUE(birds[0]->gameObject()->activeSelf());
    runner->SetPosition({1.2f, 0, 0});
    engine.RunFrames(12);
    EXPECT_FALSE(birds[0]->gameObject()->activeSelf());
    EXPECT_TRUE(birds[1]->gameObject()->activeSelf());
    // The second bird is still well ahead of the runner, so the run's end alone sends it back.
    GameInfo::SessionInProgress = false;
    engine.RunFrames(12);
    EXPECT_FALSE(birds[1]->gameObject()->activeSelf());
    EXPECT_EQ(pool->ParrotPool.size(), 2u);
}

TEST_F(Birds, BirdsWaitOnlyDuringRunsOutsideTheTutorialOneOrTwoAtATime) {
    struct Case {
        bool session, tutorial;
        int min, max;
    };
    for (const Case c : {Case{true, false, 1, 2}, Case{false, false, 0, 0}, Case{true, true, 0, 0}}) {
        GameInfo::SessionInProgress = c.session;
        tutorial->TutorialActive = c.tutorial;
        // The number can differ from call to call, so twenty calls make a value outside the range
        // more likely to show. The count is zeroed first to measure one call by itself.
        for (int i = 0; i < 20; ++i) {
            pool->PendingBirds = 0;
            pool->GetBirds();
            EXPECT_GE(pool->PendingBirds, c.min);
            EXPECT_LE(pool->PendingBirds, c.max);
        }
    }
    // Scheduled: first after 30 s, then every 15 s.
    GameInfo::SessionInProgress = true;
    tutorial->TutorialActive = false;
    pool->PendingBirds = 0;
    // With the frame from SetUp this reaches about 29 s. Two more seconds pass the first call at
    // 30 s, and another 15 end at about 46 s, past the second at 45 s. No tile takes a bird
    // meanwhile, so the higher count shows that a call adds to the birds already waiting.
    engine.RunFrames(60 * 29);
    EXPECT_EQ(pool->PendingBirds, 0);
    engine.RunFrames(60 * 2);
    const int afterFirst = pool->PendingBirds;
    EXPECT_GE(afterFirst, 1);
    engine.RunFrames(60 * 15);
    EXPECT_GT(pool->PendingBirds, afterFirst);
}

} // namespace
