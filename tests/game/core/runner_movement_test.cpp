/*
 * Plays the runner's movement through real frames and touch input, and checks turns, buffered
 * jumps and slides, and the speed gained at corners. Swipes go into an input feed, and some frames
 * later the tests read the controller's switches; the wait loops carry a frame limit, so a broken
 * rule fails an assertion instead of hanging. A second fixture builds one junction by hand and
 * calls the turn update directly, telling the chosen branch by the rail the runner ends up on. It
 * resets the class-wide run state before and after, since the path of tiles lives there.
 */
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/bot/InputFeed.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/core/RunnerPresentation.h"
#include "game/death/TriggerType.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/RecordingPresenter.h"
#include "tests/support/RunnerSceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class RunnerMovement : public RunnerSceneFixture {
  protected:
    InputFeed feed;
    Core_CharacterControllerSc* cc = nullptr;

    void SetUp() override {
        RunnerSceneFixture::SetUp();
        Build(4, false, true);
        StartRun();
        cc = run.runner;
        ASSERT_FALSE(cc->Dead);
    }
    // A swipe of `inches` (positive = finger to the left / up), recognised one frame after it starts.
    void Swipe(float dxInches, float dyInches) {
        // Lengths are given in inches and turned into pixels with the screen's dpi, so a swipe has
        // the same strength on every screen: 0.3 inches at 160 dpi is 48 pixels. The x offset is
        // subtracted because screen x grows to the right while a positive value means left.
        const float dpi = engine::Screen::dpi();
        const Vector2 start{270, 480};
        const Vector2 end{start.x - dxInches * dpi, start.y + dyInches * dpi};
        feed.TouchDown(0, start);
        feed.TouchMove(0, end);
        feed.TouchUp(0, end);
        // The runner keeps moving during these three frames, so a caller that needs an exact
        // distance has to allow for them.
        Frames(3);
    }
    // A corner announced `ahead` units in front of the runner.
    void CornerAhead(float ahead, int type) {
        // The corner fields are written directly, so a turn can be tried at a chosen distance,
        // whatever the track brings. Local x is the running direction.
        cc->NextCorner = true;
        cc->NextCornerType = type;
        cc->NextCornerPos = cc->transform()->position() + cc->transform()->TransformDirection({ahead, 0, 0});
    }
    // A failed turn can show as a Z override, a stumble, a death or a recorded border crush, so
    // one of these is enough.
    bool Crashed() const {
        return cc->ZOverride != 0 || cc->SlipStatus || cc->Dead ||
               cc->screenShotDeathType == (int)TriggerType::BorderCrushL ||
               cc->screenShotDeathType == (int)TriggerType::BorderCrushR;
    }
    float BodyVy() const { return run.body->velocity().y; }
};

TEST_F(RunnerMovement, FollowsTheRailsAcrossTilesAndCountsDistance) {
    const Vector3 start = cc->transform()->position();
    Frames(120);
    EXPECT_FALSE(cc->Dead);
    EXPECT_GT((cc->transform()->position() - start).magnitude(), 3.0f);
    EXPECT_GT(run.stats->Distance.GetValue(), 9.0f); // 3 per world unit
    EXPECT_EQ(cc->CurrentBiome, GameInfo::RunPath_Main.front()->Config);
    // The body stands on the floor, at the rail's height.
    EXPECT_NEAR(cc->CST->position().y, cc->transform()->position().y, 0.03f);
}

struct TurnCase {
    const char* name;
    float ahead;  // distance of the turn point when the swipe is recognised (about)
    float inches; // + left, - right
    // 1 is a left corner, 2 a right one, and 3 a junction that takes either.
    int type;
    bool grace;
    bool turnL, turnR, crash;
};

// Strength decides what a swipe that does not fit the corner does: a weak one of 0.3 inches is
// ignored, a strong one of 0.4 inches crashes the runner.
TEST_F(RunnerMovement, TurnInputsByWindowDirectionAndStrength) {
    const TurnCase cases[] = {
        {"weak left in the window", 0.7f, 0.3f, 1, false, true, false, false},
        {"weak right in the window of a junction", 0.7f, -0.3f, 3, false, false, true, false},
        {"weak left before the window is ignored", 2.0f, 0.3f, 1, false, false, false, false},
        {"weak right at a left corner is ignored", 0.7f, -0.3f, 1, false, false, false, false},
        {"strong left before the window crashes", 2.0f, 0.4f, 1, false, false, false, true},
        {"strong right at a left corner crashes", 0.7f, -0.4f, 1, false, false, false, true},
        {"strong left in the window turns", 0.7f, 0.4f, 3, false, true, false, false},
        {"strong swipe in the resurrection grace is ignored", 2.0f, 0.4f, 1, true, false, false, false},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A turn accepted in an earlier case would otherwise still be set and pass for this one's
        // result.
        cc->NextTurnL = cc->NextTurnR = false;
        cc->RessRoads = c.grace;
        // Swipe runs three frames, so the corner is put that much farther off: at a speed of 2
        // this adds 3 * 2 / 60 = 0.1 units.
        CornerAhead(c.ahead + 3 * cc->RunSpeed / 60.0f, c.type);
        Swipe(c.inches, 0);
        EXPECT_EQ(cc->NextTurnL, c.turnL);
        EXPECT_EQ(cc->NextTurnR, c.turnR);
        EXPECT_EQ(Crashed(), c.crash);
        if (Crashed()) return; // a crash changes the run; the crash cases come last
    }
}

TEST_F(RunnerMovement, JumpAskedForWhileFallingStartsRightAfterLanding) {
    Swipe(0, 0.3f);
    ASSERT_TRUE(cc->JumpSwitch);
    EXPECT_EQ(run.stats->Jumps, 1);
    int guard = 0;
    // Falling is read from the body's vertical speed; waiting for -0.2 instead of 0 keeps the top
    // of the jump out.
    while (BodyVy() > -0.2f && guard++ < 60)
        Frames(1);
    ASSERT_FALSE(cc->JumpSwitch2) << "falling";
    Swipe(0, 0.3f);
    EXPECT_TRUE(cc->JumpAgain);
    EXPECT_EQ(run.stats->Jumps, 1);
    guard = 0;
    // JumpSwitch stays set through the whole flight and clears on touching down, so it serves as
    // the landing signal.
    while (cc->JumpSwitch && guard++ < 60)
        Frames(1);
    ASSERT_FALSE(cc->JumpSwitch) << "landed";
    Frames(1);
    EXPECT_TRUE(cc->JumpSwitch) << "the buffered jump starts the frame after landing";
    EXPECT_EQ(run.stats->Jumps, 2);
}

TEST_F(RunnerMovement, SlideAskedForInTheAirCancelsABufferedJumpAndStartsOnLanding) {
    Swipe(0, 0.3f);
    int guard = 0;
    while (BodyVy() > -0.2f && guard++ < 60)
        Frames(1);
    Swipe(0, 0.3f);
    ASSERT_TRUE(cc->JumpAgain);
    Swipe(0, -0.3f);
    EXPECT_TRUE(cc->SlideAgain);
    EXPECT_FALSE(cc->JumpAgain);
    EXPECT_FALSE(cc->SlideSwitch);
    guard = 0;
    while (cc->JumpSwitch && guard++ < 60)
        Frames(1);
    Frames(1);
    EXPECT_TRUE(cc->SlideSwitch);
    EXPECT_FALSE(cc->JumpSwitch) << "no jump after the slide replaced it";
    // A slide lasts three quarters of the clip; asked again while sliding, half of it.
    const float now = engine::Time::time();
    EXPECT_NEAR(cc->SlidingTime - now, 0.75f * cc->SlideClipLength, 0.05f);
    // The second request sets a new end counted from the moment it is taken, so the time has to be
    // read again after the swipe's frames. With a clip of 1 second the slide then ends 0.5 seconds
    // later; nothing is added to the earlier 0.75.
    Swipe(0, -0.3f);
    EXPECT_NEAR(cc->SlidingTime - engine::Time::time(), 0.5f * cc->SlideClipLength, 0.05f);
}

TEST_F(RunnerMovement, EveryTakenCornerAddsSpeed) {
    cc->AutoTurn = true; // takes corners on its own: still faster
    cc->Immortal = true; // gaps on the way do not matter here
    for (int corner = 0; corner < 2; ++corner) {
        int guard = 0;
        while (!cc->NextCorner && guard++ < 3000)
            Frames(1);
        ASSERT_TRUE(cc->NextCorner);
        float before = cc->RunSpeed;
        guard = 0;
        while (cc->NextCorner && guard++ < 3000) {
            // Refreshed before each frame, so after the loop it holds the speed from just before
            // the frame that cleared the corner.
            before = cc->RunSpeed;
            Frames(1);
        }
        EXPECT_GT(cc->RunSpeed, before) << "corner " << corner;
    }
}

// A junction tile with two distinct corner rails, the runner standing on its turn point.
class JunctionDraw : public testing::Test {
  protected:
    engine::Engine engine;
    Core_CharacterControllerSc* cc = nullptr;
    Core_Tile_ControlSc* tile = nullptr;

    void SetUp() override {
        engine::Log::SetEcho(false);
        engine.SetFixedFrameTime(1.0 / 60.0);
        ResetGameState();
        engine::GameObject::Create(SceneNames::GameControls)->AddComponent<Core_ControlsSc>();
        cc = engine::GameObject::Create(SceneNames::CharacterController)
                 ->AddComponent<Core_CharacterControllerSc>();
        tile = engine::GameObject::Create("Junction")->AddComponent<Core_Tile_ControlSc>();
        // Both side rails leave the main rail at x = 0.5, the left one towards +z and the right
        // one towards -z. They must differ, because the rail is what tells which way was taken.
        tile->CurrentRails = {{0, 0, 0}, {1, 0, 0}};
        tile->CurrentRails_SubL = {{0.5f, 0, 0}, {0.5f, 0, 0.5f}};
        tile->CurrentRails_SubR = {{0.5f, 0, 0}, {0.5f, 0, -0.5f}};
        GameInfo::RunPath_Main = {tile};
        engine.RunFrames(1);
    }
    void TearDown() override {
        ResetGameState();
        engine::Log::SetEcho(true);
    }
    // 1 left, 2 right, 0 none.
    int TakeJunction(int type) {
        // The state a turn depends on is set afresh, so calls can follow one another. The turn
        // flags are left alone: a test that wants a turn requested sets them itself.
        cc->Dead = false;
        cc->acceptInput = true;
        cc->RunSpeed = 2;
        cc->transform()->SetPosition({0.5f, 0, 0});
        cc->NextCorner = true;
        cc->NextCornerType = type;
        cc->NextCornerPos = {0.5f, 0, 0};
        cc->RefRails = tile->CurrentRails;
        cc->UpdateTurn();
        // A corner still pending means that no turn was taken.
        if (cc->NextCorner) return 0;
        return cc->RefRails == tile->CurrentRails_SubL ? 1 : 2;
    }
};

TEST_F(JunctionDraw, SuperRunTakesAJunctionAtRandomFiveOfTenRight) {
    cc->Boost_InviRun = 100;
    int right = 0, expected = 0;
    for (int seed = 0; seed < 400; ++seed) {
        engine::Random::InitState(seed);
        expected += engine::Random::Range(0, 10) < 5 ? 1 : 0;
        // Seeding again lets the runner's draw repeat the one just made, so the expected count
        // follows the generator and is not a fixed number. This holds only while the junction
        // choice is the first draw of the update.
        engine::Random::InitState(seed);
        const int taken = TakeJunction(3);
        ASSERT_NE(taken, 0);
        right += taken == 2 ? 1 : 0;
    }
    EXPECT_EQ(right, expected);
    // The equality alone would also hold if every draw fell on one side, so about half of the 400
    // must go right.
    EXPECT_GT(right, 150);
    EXPECT_LT(right, 250);
}

TEST_F(JunctionDraw, OneWayCornersAndNoProtection) {
    cc->Boost_InviRun = 100;
    EXPECT_EQ(TakeJunction(1), 1);
    EXPECT_EQ(TakeJunction(2), 2);
    cc->Boost_InviRun = 0;
    EXPECT_EQ(TakeJunction(3), 0) << "without a turn or protection the runner keeps the main rail";
    cc->NextTurnR = true;
    EXPECT_EQ(TakeJunction(3), 2);
}

} // namespace

TEST_F(RunnerMovement, BodyPresentationHearsJumpLandingAndSlide) {
    RecordingPresenter rec;
    RunnerPresentation::Of(*cc->CST->gameObject()).Attach(rec);
    Swipe(0, 0.3f);
    int guard = 0;
    while (cc->JumpSwitch && guard++ < 120)
        Frames(1);
    // The loop above waits for the landing, so the slide starts from the ground and the four
    // moments come in a fixed order.
    Swipe(0, -0.3f);
    guard = 0;
    while (cc->SlideSwitch && guard++ < 120)
        Frames(1);
    EXPECT_EQ(rec.Moments(), (std::vector<std::string>{"Jump", "Land", "Slide", "SlideEnd"}));
}
