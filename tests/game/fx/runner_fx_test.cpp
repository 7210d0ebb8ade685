// The effects that follow the runner, in the game scene: shown while their power runs, placed on
// the runner, and out of the way when the power ends.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/TrailBatch.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/fx/FxControlSc.h"
#include "game/fx/MagnetFx.h"
#include "game/fx/PickUpFx.h"
#include "game/fx/ShieldFx.h"
#include "game/fx/SoulBoostFx.h"
#include "game/fx/SoulParticleFx.h"
#include "game/fx/SuperRunFx.h"
#include "game/utils/SceneNames.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameSceneFixture.h"

using engine::Vector3;

// Finds the effect container and insists on a complete scan of the character. Without it
// GetAnchorPos would return the hidden position, and comparing effects with the anchors would mean
// nothing. A failed assertion here keeps the test body from running.
class RunnerFxTest : public GameSceneFixture {
  protected:
    FxControlSc* fx = nullptr;
    template <class T> T* Effect() { return engine_->scene().FindObjectOfType<T>(); }
    void SetUp() override {
        GameSceneFixture::SetUp();
        fx = Effect<FxControlSc>();
        ASSERT_NE(fx, nullptr);
        ASSERT_TRUE(fx->AnchorsCharScan) << "the game's characters carry all three anchors";
    }
    // A null transform counts as not shown, and so does an object whose parent is inactive.
    static bool Active(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
};

TEST_F(RunnerFxTest, ShieldSitsOnTheChestAndAboveTheBeastLarger) {
    StartRun();
    auto* shield = Effect<ShieldFx>();
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(Active(shield->Shield));
    cc->Boost_Shield = 5;
    Frames(1);
    EXPECT_TRUE(shield->Activating);
    EXPECT_TRUE(Active(shield->Shield));
    // Long enough for the activation to finish, while more than two of the shield's five seconds
    // remain.
    Seconds(2.2f);
    EXPECT_FALSE(shield->Activating);
    EXPECT_GT(shield->fade.v, 0.9f);
    EXPECT_LT((shield->transform()->position() - fx->GetAnchorPos(0)).magnitude(), 1e-4f);
    EXPECT_NEAR(shield->transform()->localScale().x, fx->FxScale, 1e-5f);

    // Morphed: 0.3 above the pivot, 15 % larger.
    cc->ActiveBoostTime = 5;
    // Topped up because the first part has used more than two seconds of it.
    cc->Boost_Shield = 5;
    Frames(1);
    // The pivot is read after the frame, so it and the shield's position belong to the same
    // moment.
    const Vector3 pivot = cc->GetComponentInChildren<Core_CharacterSubSc>()->CharacterPivot->position();
    EXPECT_LT((shield->transform()->position() - (pivot + Vector3{0, 0.3f, 0})).magnitude(), 1e-4f);
    EXPECT_NEAR(shield->transform()->localScale().x, fx->FxScale * 1.15f, 1e-5f);
    cc->ActiveBoostTime = 0;

    // Over: fades out fast (rate 10) and hides.
    cc->Boost_Shield = 0;
    Seconds(1);
    EXPECT_FALSE(Active(shield->Shield));
}

TEST_F(RunnerFxTest, MagnetSpiralSlowsAsItFadesOut) {
    StartRun();
    auto* magnet = Effect<MagnetFx>();
    ASSERT_NE(magnet, nullptr);
    cc->Boost_Magnet = 10;
    // Three seconds bring the fade near its full value with most of the magnet's time still left.
    Seconds(3);
    ASSERT_TRUE(Active(magnet->Spiral));
    // The angle starts again at 360, so a step across that point comes out negative and gets 360
    // added. From 358 to 4.67 the difference is -353.33, which becomes 6.67 degrees.
    auto turnPerFrame = [&] {
        const float a = magnet->Angle;
        Frames(1);
        float d = magnet->Angle - a;
        return d < 0 ? d + 360 : d;
    };
    const float full = turnPerFrame();
    // At a full fade the spiral turns 400 degrees a second, or about 6.67 a frame; the fade scales
    // that speed.
    EXPECT_NEAR(full, 400 * magnet->fade.v / 60, 0.2f);
    cc->Boost_Magnet = 0;
    // Ten frames catch the spiral in the middle of its fade: slower than half speed, but still
    // turning.
    Frames(10);
    const float fading = turnPerFrame();
    EXPECT_LT(fading, full * 0.5f);
    EXPECT_GT(fading, 0);
    Seconds(2);
    EXPECT_FALSE(Active(magnet->Spiral));
}

TEST_F(RunnerFxTest, SuperRunTrailsGrowWithTheFadeAndFollowTheHandsAndChest) {
    StartRun();
    auto* run = Effect<SuperRunFx>();
    ASSERT_NE(run, nullptr);
    for (auto* tr : run->Trails)
        ASSERT_NE(tr, nullptr);
    cc->Boost_InviRun = 5;
    Seconds(2);
    // Each trail has its own length and its own anchor. The fade scales the time its points live,
    // so the trail grows and shrinks instead of popping in and out.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::TrailRenderer* tr = run->Trails[i];
        EXPECT_TRUE(tr->gameObject()->activeInHierarchy());
        EXPECT_NEAR(tr->time, SuperRunFx::Length[i] * run->fade.v, 1e-6f);
        EXPECT_LT((tr->transform()->position() - fx->GetAnchorPos(SuperRunFx::Anchor[i])).magnitude(), 1e-4f);
        EXPECT_GE(tr->positionCount(), 2);
    }
    cc->Boost_InviRun = 0;
    Seconds(3);
    EXPECT_FALSE(run->Trails[0]->gameObject()->activeInHierarchy());
}

TEST_F(RunnerFxTest, PickUpSpiralPlaysTwoSecondsAndStopsAtADeath) {
    StartRun();
    auto* pick = Effect<PickUpFx>();
    ASSERT_NE(pick, nullptr);
    pick->CallPickUp();
    Frames(2);
    EXPECT_TRUE(Active(pick->Spiral));
    // With the two frames before it this is past the two seconds that the spiral plays.
    Seconds(2.1f);
    EXPECT_FALSE(Active(pick->Spiral));
    pick->CallPickUp();
    Frames(2);
    // The second spiral is only a few frames old, so its own time cannot have ended it. The flag
    // is set directly, without the death routine.
    cc->Dead = true;
    Frames(2);
    EXPECT_FALSE(Active(pick->Spiral));
    cc->Dead = false;
}

TEST_F(RunnerFxTest, BonusCastersCircleInAndSparksFlyToTheCounterUntilThePoolIsBusy) {
    StartRun();
    auto* bonus = Effect<SoulBoostFx>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_FALSE(bonus->Pool.empty());
    cc->Boost_SoulBonus = 50;
    cc->Boost_ScoreBonus = 50;
    cc->soulBonusTimer = cc->scoreBonusTimer = 1000; // hold the payments; the test changes the counts
    Frames(20);
    for (auto* c : bonus->SoulCasters)
        EXPECT_TRUE(Active(c));
    for (auto* c : bonus->ScoreCasters)
        EXPECT_TRUE(Active(c));
    auto radius = [&] {
        return (bonus->SoulCasters[0]->position() - bonus->transform()->position()).magnitude();
    };
    const float start = radius();
    // Thirty frames are half a second, so the casters come in by about 0.25; the check asks for
    // 0.2 to leave some margin.
    Frames(30);
    EXPECT_LT(radius(), start - 0.2f); // in towards the runner at 0.5 units a second
    // Each change of a count sends one spark; with every spark flying none is sent.
    const int before = bonus->SparksSent;
    cc->Boost_ScoreBonus -= 1;
    Frames(1);
    EXPECT_EQ(bonus->SparksSent, before + 1);
    // Starts whichever sparks are still free, so that the pool is used up and SendParticle has to
    // refuse. Their flights are over after 1.1 s and the whole pool is free again.
    for (SoulParticleFx* p : bonus->Pool)
        if (p->Free()) p->StartParticle({}, {0, 1, 0}, 1);
    EXPECT_FALSE(bonus->SendParticle(2));
    Seconds(1.1f);
    for (SoulParticleFx* p : bonus->Pool)
        EXPECT_TRUE(p->Free());
    cc->Boost_SoulBonus = cc->Boost_ScoreBonus = 0;
    Seconds(3);
    for (auto* c : bonus->SoulCasters)
        EXPECT_FALSE(Active(c));
}

TEST_F(RunnerFxTest, EffectsAllocateNothingOnceWarm) {
    // Without a working counter the zeros below would prove nothing, so the test is skipped.
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "allocations are not counted here";
    StartRun();
    auto hold = [&] {
        cc->Boost_Shield = cc->Boost_Magnet = cc->Boost_InviRun = 5;
        cc->Boost_SoulBonus = cc->Boost_ScoreBonus = 40;
        cc->soulBonusTimer = cc->scoreBonusTimer = 1000;
    };
    hold();
    // The warm-up lets the effects fade in and the trails fill, so that first-time allocations
    // happen before counting starts.
    Seconds(3);
    std::vector<engine::Behaviour*> steps{Effect<ShieldFx>(), Effect<MagnetFx>(), Effect<SuperRunFx>(),
                                          Effect<SoulBoostFx>()};
    auto* batch = Effect<engine::TrailBatch>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->trailCount(), 9); // three super-run trails and six casters in one draw
    auto* bonus = Effect<SoulBoostFx>();
    std::size_t total = 0;
    // One slot for each effect, then one for building the trails and a last one for sending
    // sparks: indices 0 to 3, 4 and 5.
    std::vector<std::size_t> each(steps.size() + 2, 0);
    for (int frame = 0; frame < 120; ++frame) {
        // Time is advanced by hand and the effects are stepped directly, which keeps the rest of
        // the scene's work out of the counts.
        engine::Time::BeginFrame(1.0 / 60); // trail points age and expire as in play
        {
            testsupport::AllocationCounter one;
            // Sends a spark every half second, alternating the kind: 2 at frames 0 and 60, 1 at
            // frames 30 and 90.
            if (frame % 30 == 0) bonus->SendParticle(frame % 60 ? 1 : 2);
            each[steps.size() + 1] += one.count();
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            testsupport::AllocationCounter one;
            steps[i]->LateUpdate();
            each[i] += one.count();
        }
        testsupport::AllocationCounter one;
        // Built after the effects have moved their trails, so the batch works on this frame's
        // points.
        batch->Build();
        each[steps.size()] += one.count();
    }
    for (std::size_t i = 0; i < each.size(); ++i) {
        // Checked slot by slot, so a failure names the step that allocated.
        EXPECT_EQ(each[i], 0u) << "step " << i << " (shield, magnet, super run, bonus, trails, sparks sent)";
        total += each[i];
    }
    EXPECT_EQ(total, 0u);
}
