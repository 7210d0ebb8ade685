/*
 * Drives the golem that chases the runner through a stumble, a nearby corner, a death and a time
 * outside a run. Each test sets the runner's state by hand, lets frames pass, then reads back the
 * golem's visibility, counters or distance. Distance is taken along the runner's own backward
 * axis: about 0.8 at rest, 0.3 during a stumble and 0.1 at the kill. Death and resurrection reach
 * the golem through the scene's presentation hub, not by a direct call.
 */
#include "tests/support/BodySceneFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_GolemSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/utils/SceneNames.h"

namespace {

class GolemTest : public BodySceneFixture {
  protected:
    Core_GolemSc* golem = nullptr;
    engine::MeshRenderer* part = nullptr;

    void SetUp() override {
        BodySceneFixture::SetUp();
        Build();
        engine::Scene& s = engine.scene();
        engine::GameObject* g = s.CreateGameObject(SceneNames::Golem);
        // The golem stays inactive until its rig, clips and component are in place, so that
        // nothing of it starts on a half-built object.
        g->SetActive(false);
        engine::GameObject* rig = s.CreateGameObject("GolemRig", g->transform());
        engine::GameObject* mesh = s.CreateGameObject(SceneNames::GolemMesh, rig->transform());
        mesh->AddComponent<engine::MeshRenderer>();
        part = s.CreateGameObject("Fist", mesh->transform())->AddComponent<engine::MeshRenderer>();
        auto* anim = rig->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        for (const char* name : {"Run", "Jump", "killing", "Idle"}) {
            auto clip = engine::ClipFromJsonText(
                std::string(R"({"length": 1, "wrap": "Loop", "curves": [{"path": "GolemMesh",
                    "property": "localPosition.y", "keys": [[0, 0]]}]})"),
                name);
            anim->AddClip(std::make_shared<const engine::AnimationClip>(std::move(*clip)));
        }
        golem = g->AddComponent<Core_GolemSc>();
        golem->Model.clear();
        g->SetActive(true);
        Frames(1);
        GameInfo::SessionInProgress = true;
        runner->Dead = false;
    }
    // How far behind the runner the golem is, along the runner's backward axis.
    float Behind() const {
        // The minus sign turns the runner's local x, which grows ahead, into a distance behind: a
        // golem at local x of -0.8 gives 0.8.
        return -runner->transform()->InverseTransformPoint(golem->transform()->position()).x;
    }
};

TEST_F(GolemTest, AStumbleBringsItCloseAndItDropsBackAfter) {
    Seconds(0.5f);
    EXPECT_FALSE(golem->visible());
    EXPECT_FALSE(part->enabled());
    EXPECT_NEAR(Behind(), 0.8f, 0.02f);

    runner->SlipStatus = true;
    Frames(1);
    EXPECT_TRUE(golem->visible());
    EXPECT_TRUE(part->enabled());
    EXPECT_EQ(golem->Shows, 1);
    EXPECT_TRUE(golem->MyAnimator->IsPlaying("Run"));
    // One frame after the stumble it is already shown but has hardly moved; closing in to 0.3
    // takes time, hence the second that follows.
    EXPECT_NEAR(Behind(), 0.8f, 0.03f);
    Seconds(1);
    EXPECT_NEAR(Behind(), 0.3f, 0.05f);

    runner->SlipStatus = false;
    Seconds(0.1f);
    EXPECT_TRUE(golem->visible()); // still close
    Seconds(1);
    EXPECT_FALSE(golem->visible());
    EXPECT_GT(Behind(), 0.75f);
    EXPECT_EQ(golem->Shows, 1);
}

TEST_F(GolemTest, NearACornerItKeepsItsDistance) {
    runner->NextCorner = true;
    // At 1.2 from the turn the golem is shown yet does not close in; at 2 it does, so the limit
    // lies between the two.
    runner->DistanceToTurn = 1.2f;
    runner->SlipStatus = true;
    Seconds(1);
    EXPECT_TRUE(golem->visible());
    EXPECT_NEAR(Behind(), 0.8f, 0.02f);
    runner->DistanceToTurn = 2;
    Seconds(1);
    EXPECT_NEAR(Behind(), 0.3f, 0.05f);
}

TEST_F(GolemTest, ARunnerDyingWhileStumblingIsCaughtAndKilled) {
    runner->SlipStatus = true;
    Seconds(1);
    runner->Dead = true;
    RunnerPresentation* hub = RunnerPresentation::OfScene();
    hub->OnDeath(0, false); // not caught: no kill
    EXPECT_EQ(golem->Kills, 0);
    hub->OnDeath(0, true);
    // The kill clip lasts one second, so 1.2 seconds take it past 0.9 of its length, where Idle
    // takes over.
    Seconds(1.2f);
    EXPECT_NEAR(Behind(), 0.1f, 0.05f);
    EXPECT_EQ(golem->Kills, 1);
    EXPECT_TRUE(golem->MyAnimator->IsPlaying("Idle")); // after 0.9 of the kill clip
    // The resurrection puts it back at once.
    hub->OnResurrected();
    EXPECT_NEAR(Behind(), 0.8f, 1e-4);
}

TEST_F(GolemTest, OutsideARunItStaysHidden) {
    GameInfo::SessionInProgress = false;
    runner->SlipStatus = true;
    Seconds(0.5f);
    EXPECT_FALSE(golem->visible());
    EXPECT_EQ(golem->Shows, 0);
}

} // namespace
