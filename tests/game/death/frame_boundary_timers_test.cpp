// Timers that a frame lands exactly on zero: the resurrection countdown still ends the run, and a
// power icon's blink still turns it off. Frame times that add up to whole halves (0.5 s, 1/64 s,
// 0.05 s) are the ones that do.
#include "engine/render/components/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/death/TriggerType.h"
#include "game/hud/Core_GuiControlSc.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class FrameBoundaryTimers : public GameSceneFixture {
  protected:
    // n frames of dt each; a frame longer than the engine's cap (1/3 s) is allowed for these.
    void FramesOf(double dt, int n) {
        const float cap = engine::Time::maximumDeltaTime();
        engine::Time::SetMaximumDeltaTime(1);
        engine_->SetFixedFrameTime(dt);
        Frames(n);
        engine_->SetFixedFrameTime(1.0 / 60.0);
        engine::Time::SetMaximumDeltaTime(cap);
    }
};

TEST_F(FrameBoundaryTimers, TheResurrectionCountdownEndsTheRunAtAnyFrameTime) {
    for (double dt : {0.5, 1.0 / 64.0, 1.0 / 60.0}) {
        SCOPED_TRACE(dt);
        const int ended = sc->RunsEnded();
        StartRun();
        cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
        // From the frame the screen opens, the countdown and two seconds more in frames of dt: ten
        // seconds of such frames add up to exactly 0.
        FramesOf(dt, 1);
        ASSERT_TRUE(screen->MenuActive);
        FramesOf(dt, static_cast<int>((Menu_GuiRessurectSc::Countdown + 2) / dt));
        EXPECT_FALSE(GameInfo::SessionInProgress) << "the countdown never ended the run";
        EXPECT_EQ(sc->RunsEnded(), ended + 1);
        Seconds(2);
    }
}

TEST_F(FrameBoundaryTimers, APowerIconBlinksOffAtAnyFrameTime) {
    for (double dt : {0.05, 1.0 / 60.0}) {
        SCOPED_TRACE(dt);
        StartRun();
        int on = 0, off = 0;
        engine_->SetFixedFrameTime(dt);
        for (int i = 0; i < 40; ++i) {
            cc->Boost_Shield = 1.5f; // inside the last two seconds, where the icon blinks
            Frames(1);
            ASSERT_NE(hud->D_Shield, nullptr);
            (hud->D_Shield->enabled() ? on : off) += 1;
        }
        engine_->SetFixedFrameTime(1.0 / 60.0);
        EXPECT_GT(on, 0);
        EXPECT_GT(off, 0) << "the blink never turned the icon off";
        cc->Boost_Shield = 0;
        sc->DeactivateSession(false);
        Seconds(2);
    }
}

} // namespace
