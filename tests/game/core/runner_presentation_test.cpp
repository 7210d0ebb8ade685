/*
 * Checks the hub that passes the runner's moments, such as jumps, crushes, deaths and
 * resurrections, on to the presenters attached to it. The first tests call the hub directly to pin
 * down attaching, order and lifetime; the later ones start the runner's own death and resurrection
 * routines and read what a recording presenter heard. Control flows back as well: a presenter can
 * hold a resurrection, and the runner waits until it lets go.
 */
#include "game/core/RunnerPresentation.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/death/TriggerType.h"
#include "game/utils/SceneNames.h"
#include "tests/support/RecordingPresenter.h"
#include "tests/support/RunSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Heard = std::vector<std::string>;

TEST(RunnerPresentationHub, TellsEveryPresenterInAttachOrderAndForgetsThoseThatGo) {
    engine::Engine e;
    engine::GameObject* body = engine::GameObject::Create(SceneNames::CharacterSubController);
    RunnerPresentation& hub = RunnerPresentation::Of(*body);
    EXPECT_EQ(&RunnerPresentation::Of(*body), &hub) << "one hub per body";
    EXPECT_EQ(RunnerPresentation::OfScene(), &hub);

    RecordingPresenter first;
    auto second = std::make_unique<RecordingPresenter>();
    hub.Attach(first);
    hub.Attach(*second);
    hub.Attach(first); // twice is once
    EXPECT_EQ(hub.PresenterCount(), 2);

    hub.OnJump();
    hub.OnCrush(CrushKind::Back);
    EXPECT_EQ(first.heard, (Heard{"Jump", "Crush Back"}));
    EXPECT_EQ(second->heard, first.heard);

    EXPECT_FALSE(hub.HoldsResurrection());
    second->hold = true;
    EXPECT_TRUE(hub.HoldsResurrection()) << "one holding presenter holds the runner";

    // Destroying a presenter must also take it off the hub's list, or the next moment would be
    // sent to a dead object.
    second.reset(); // gone without detaching
    EXPECT_EQ(hub.PresenterCount(), 1);
    EXPECT_FALSE(hub.HoldsResurrection());
    hub.Detach(first);
    hub.OnLand();
    EXPECT_EQ(first.heard.size(), 2u);
}

TEST(RunnerPresentationHub, NullPresenterAndSceneWithoutABodyTellNobody) {
    engine::Engine e;
    EXPECT_EQ(RunnerPresentation::OfScene(), nullptr);
    RunnerPresenter::None().OnJump(); // the runner's target while it has no body
    EXPECT_FALSE(RunnerPresenter::None().HoldsResurrection());
}

namespace {

class RunnerPresentationDeaths : public RunSceneFixture {
  protected:
    RecordingPresenter rec;
    void SetUp() override {
        RunSceneFixture::SetUp();
        RunnerPresentation::OfScene()->Attach(rec);
        StartRun();
    }
    // Death is a routine, so it has to be started on the runner; calling it alone is not enough.
    void Hit(TriggerType t) { runner->StartRoutine(runner->Death(static_cast<int>(t))); }
};

} // namespace

// The crush kind follows from the trigger, and for SlideThrow also from the jump state: Front
// while jumping, Back otherwise.
TEST_F(RunnerPresentationDeaths, CrushesAndTheDeathThatFollowsAreTold) {
    struct Case {
        TriggerType type;
        bool jumping;
        Heard heard;
    } cases[] = {
        {TriggerType::Crush, false, {"Crush Front", "Death 0"}},
        {TriggerType::HardCrush, false, {"Crush Front", "Death 1"}},
        {TriggerType::Fall, false, {"Crush Fall", "Death 2"}},
        {TriggerType::Slide, false, {"Crush Back", "Death 4"}},
        {TriggerType::RailCrush, false, {"Crush Back", "Death 5"}},
        {TriggerType::SlideThrow, true, {"Crush Front", "Death 9"}},
        {TriggerType::SlideThrow, false, {"Crush Back", "Death 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case leaves the runner dead, so the next needs a new run. The record is cleared
        // after that start, so only the death is compared.
        StartRun();
        rec.heard.clear();
        runner->JumpSwitch = c.jumping;
        Hit(c.type);
        ASSERT_TRUE(runner->Dead);
        EXPECT_EQ(rec.Moments(), c.heard);
        gui->DeactivateGui();
    }
}

TEST_F(RunnerPresentationDeaths, SecondStumbleIsCaughtAndResurrectionWaitsForAHoldingPresenter) {
    // The first slip only makes the runner stumble; the second comes while it still stumbles and
    // kills it.
    Hit(TriggerType::Slip);
    Hit(TriggerType::Slip);
    const int slip = static_cast<int>(TriggerType::Slip);
    EXPECT_EQ(rec.Moments(),
              (Heard{"Stumble", "Crush Front", "Death " + std::to_string(slip) + " stumbling"}));
    // Either of the two slip clips may have been picked, so their counts are added.
    const CharacterSound& group = sound.data->CharactersSounds[0];
    EXPECT_EQ(sound.Sounding(group.Slip[0]) + sound.Sounding(group.Slip[1]), 1)
        << "the sound presenter hears the runner through the same hub";

    rec.heard.clear();
    rec.hold = true;
    // While a presenter holds, the routine stays behind its start moment and the runner remains
    // dead.
    runner->StartRoutine(runner->Resurrect());
    Frames(5);
    EXPECT_EQ(rec.Moments(), (Heard{"ResurrectionStart"}));
    EXPECT_TRUE(runner->Dead) << "held";
    rec.hold = false;
    Frames(2);
    EXPECT_FALSE(runner->Dead);
    EXPECT_EQ(rec.Moments(), (Heard{"ResurrectionStart", "Resurrected"}));
}
