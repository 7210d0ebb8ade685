// The bot's goals beyond staying alive: soul lanes, the morph press and the resurrection screen.
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/bot/InputFeed.h"
#include "game/bot/RunnerBot.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_ControlsSc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/services/Notification.h"
#include "game/track/Core_TileBoxSc.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RunSceneFixture.h"

#include "engine/data/TuningFile.h"
#include "game/core/GameState.h"
#include "game/utils/SceneNames.h"

#include <memory>
#include <optional>

using engine::GameObject;
using engine::Vector3;

namespace {

// The lanes as the runner's tuning places them.
float LaneWidth() {
    float width = 0;
    engine::TuningFile("Track/Runner").Read("ZWidth", width);
    return width;
}
// Read once while the program initializes its globals, not per test. Left is positive z and right
// negative, on the same axis as the runner's CurrentZPos and the plan's targetZ.
const float Left = LaneWidth(), Middle = 0, Right = -LaneWidth();

// Drives the bot from the engine's frame loop and records the input it makes. MakeBot has to be
// called before the hook does anything for the bot, since it skips an empty one; some tests call
// bot->Frame directly instead.
class BotGoalsTest : public RunSceneFixture {
  protected:
    void SetUp() override {
        ResetGameState();
        RunSceneFixture::SetUp();
        engine::Input::SetState(&input);
        // The bot feeds its events first; they take effect when the input state starts the frame.
        engine.scene().AddFrameHook(engine::FrameHook::Input, [this] {
            if (bot) bot->Frame(feed);
            input.Update(1.0f / 60);
        });
        cam = GameObject::Create(SceneNames::GuiCamera)->AddComponent<engine::Camera>();
        GameInfo::GuiCamera = cam;
        feed.RecordInto(&events);
    }
    void TearDown() override {
        // The engine holds a bare pointer to input, which dies with the fixture, so it is taken
        // back first.
        engine::Input::SetState(nullptr);
        RunSceneFixture::TearDown();
    }

    void MakeBot(bool keyboard, bool resurrect = false) {
        RunnerBot::Settings s;
        s.skill = 1;
        s.keyboard = keyboard;
        s.resurrectWithGems = resurrect;
        bot = std::make_unique<RunnerBot>(s);
        bot->NewRun();
    }
    // A tappable plate in front of the HUD camera.
    void MakeTappable(Menu_BtnSc* b, Vector3 at) {
        b->gameObject()->layer = Menu_BtnSc::ButtonLayer;
        b->transform()->SetPosition(at);
        b->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.2f, 0.02f});
        b->OverrideCam = cam;
        b->GuiCam = cam; // the fixture's buttons have started already
    }
    // The run path is one straight tile along +x from the runner; its obstacles are boxes on it.
    Core_Tile_ControlSc* Track() {
        Core_Tile_ControlSc* tile = StraightTile({0, 0, 0}, 3.0f);
        GameInfo::RunPath_Main = {tile};
        return tile;
    }
    // A tall block across one lane, `ahead` along the tile.
    void Block(Core_Tile_ControlSc* tile, float lane, float ahead) {
        GameObject* go = engine::Scene::Active()->CreateGameObject("Block", tile->transform());
        // The block is a child of the tile, so lane and distance are in the tile's own axes. The
        // height 0.09 is half of the box's 0.18, which puts a box centred there on the ground.
        go->transform()->SetLocalPosition({ahead, 0.09f, lane});
        auto* box = go->AddComponent<Core_TileBoxSc>();
        box->Size = {0.14f, 0.18f, 0.08f};
        box->Trigger = "HardCrush";
    }
    // Counts over the whole test, not since the last call, so a second press shows as 2.
    int KeyDowns(engine::KeyCode key) const {
        int n = 0;
        for (const InputEvent& e : events)
            n += e.kind == InputEvent::KeyDown && e.id == static_cast<int>(key);
        return n;
    }

    engine::InputState input;
    engine::Camera* cam = nullptr;
    std::unique_ptr<RunnerBot> bot;
    InputFeed feed;
    std::vector<InputEvent> events;
};

TEST_F(BotGoalsTest, SteersIntoTheSafeLaneWithTheNearestSoulsButNeverIntoAnObstacle) {
    struct Case {
        const char* what;
        int soulLane;                // lane code of the tile's souls
        float runnerZ;               // where the runner is
        std::optional<float> block;  // a block across this lane
        float blockAhead;            //
        std::optional<float> pickUp; // the pick-up in this lane, 0.9 ahead
        float want;
    };
    // With 1.8 in view, the block at 1.6 rules out the left lane even though its souls come first.
    // In the fourth row the right lane itself is free, but the way from Left crosses Middle, where
    // a block stands 0.4 ahead, so the runner stays put.
    const Case cases[] = {
        {"souls on the left", 0, Middle, {}, 0, {}, Left},
        {"souls on the right", 2, Middle, {}, 0, {}, Right},
        {"souls before a block farther on", 0, Middle, Left, 1.6f, {}, Middle},
        {"a block on the way over", 2, Left, Middle, 0.4f, {}, Left},
        {"the pick-up outweighs nearer souls", 0, Middle, {}, 0, Right, Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so the souls and the pick-up of the previous case are removed
        // before a new tile is laid.
        coins->ReturnAllCoins();
        pickUp->ResRemove();
        StartRun();
        runner->RunSpeed = 3; // sees 1.8 ahead
        runner->CurrentZPos = c.runnerZ;
        Core_Tile_ControlSc* tile = Track();
        if (c.block) Block(tile, *c.block, c.blockAhead);
        coins->CoinsForPlasement = 10;
        Lay(tile, c.soulLane);
        if (c.pickUp) {
            pickUp->gameObject()->SetActive(true);
            pickUp->transform()->SetPosition({0.9f, 0.1f, *c.pickUp});
        }
        MakeBot(false);
        bot->Frame(feed);
        // A bot that saw nothing could hold its lane too, and the cases that expect no move would
        // pass for the wrong reason.
        ASSERT_GT(bot->view().itemCount, 0);
        EXPECT_FLOAT_EQ(bot->plan().targetZ, c.want);
    }
}

TEST_F(BotGoalsTest, LookingAtSoulsObstaclesAndTheScreenAllocatesNothingAfterTheFirstFrame) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "not counted in sanitizer builds";
    StartRun();
    Core_Tile_ControlSc* tile = Track();
    Block(tile, Left, 1.0f);
    coins->CoinsForPlasement = 10;
    Lay(tile, 2);
    pickUp->gameObject()->SetActive(true);
    pickUp->transform()->SetPosition({0.9f, 0.1f, Middle});
    MakeBot(false);
    bot->Frame(feed); // warm-up: the tile's obstacle list is made once
    // Recording appends to a vector, whose growth would be counted as allocations of the bot.
    feed.RecordInto(nullptr);
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 60; ++i)
        bot->Frame(feed);
    EXPECT_EQ(counter.count(), 0u);
    // Zero allocations prove something only if the bot still had items and obstacles in view.
    EXPECT_GT(bot->view().itemCount, 0);
    EXPECT_GT(bot->view().obstacleCount, 0);
}

TEST_F(BotGoalsTest, BlocksAreReadByLaneAcrossTheirTileWhileTheRunnersHeadingStillLags) {
    for (const float yaw : {0.0f, 8.0f, -8.0f}) {
        SCOPED_TRACE(yaw);
        StartRun();
        // At 8 degrees, something 1.0 ahead appears about 0.14 to the side when measured along the
        // runner's heading, more than the 0.08 a block is wide. Lanes therefore have to come from
        // the tile; otherwise Right might not stand out as the one free lane.
        player->SetRotation(engine::Quaternion::Euler(0, yaw, 0)); // just out of a curve
        Core_Tile_ControlSc* tile = Track();
        Block(tile, Left, 1.0f);
        Block(tile, Middle, 1.0f);
        MakeBot(false);
        bot->Frame(feed);
        ASSERT_EQ(bot->view().obstacleCount, 2);
        EXPECT_FLOAT_EQ(bot->plan().targetZ, Right);
        GameInfo::RunPath_Main.clear();
    }
}

TEST_F(BotGoalsTest, KeyboardBotPressesCOnceWhenTheMeterIsFullAndAgainWhenItRefills) {
    auto* controls = GameObject::Create(SceneNames::GameControls)->AddComponent<Core_ControlsSc>();
    controls->KeyboardMode = true;
    StartRun();
    Track();
    MakeBot(true);
    // No power in any slot: the form leaves the meter full, which must not make the bot press again.
    runner->Boost = Core_CharacterBoosts::FullMeter;
    Seconds(0.3f);
    EXPECT_EQ(KeyDowns(engine::KeyCode::C), 0) << "the bot waits a moment first";
    Seconds(2.7f);
    EXPECT_EQ(KeyDowns(engine::KeyCode::C), 1);
    EXPECT_EQ(runner->FormsStarted, 1);

    runner->Boost = 40; // spent, then full again
    // The bot looks once per frame, so it needs at least one frame with the meter below full to
    // see that the next filling is a new one.
    Frames(2);
    runner->Boost = Core_CharacterBoosts::FullMeter;
    Seconds(2);
    EXPECT_EQ(KeyDowns(engine::KeyCode::C), 2);
    EXPECT_EQ(runner->FormsStarted, 2);
}

TEST_F(BotGoalsTest, TabletBotTapsTheMorphButtonWhereTheHudCameraShowsIt) {
    auto* morph = GameObject::Create(SceneNames::MorphBtn)->AddComponent<Menu_BtnSc>();
    MakeTappable(morph, {0.2f, -0.1f, 2});
    int clicks = 0;
    // What the HUD does with a click.
    engine.scene().AddFrameHook(engine::FrameHook::Input, [&] {
        // Counts frames in which the button is active, so a result of 1 also shows that a tap does
        // not last over several frames.
        if (!morph->Active) return;
        ++clicks;
        runner->ActivateBoost();
    });
    StartRun();
    Track();
    MakeBot(false);
    runner->Boost = Core_CharacterBoosts::FullMeter;
    Seconds(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(runner->FormsStarted, 1);
    EXPECT_EQ(KeyDowns(engine::KeyCode::C), 0);
}

TEST_F(BotGoalsTest, WithoutAMorphButtonTheTabletBotDoesNothingForTheForm) {
    StartRun();
    Track();
    MakeBot(false);
    runner->Boost = Core_CharacterBoosts::FullMeter;
    Seconds(3);
    EXPECT_EQ(runner->FormsStarted, 0);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    // The message is built only when the check fails, and then the log holds at least one entry,
    // so back() is never called on an empty log.
    EXPECT_EQ(engine::Log::WarningCount(), 0) << engine::Log::Entries().back().message;
}

TEST_F(BotGoalsTest, ResurrectionScreenGetsRessBtnOnlyWhenAskedAndTheGemsReachThePrice) {
    struct Case {
        bool resurrect;
        int gems;
        bool wantResurrected;
    };
    for (const Case c : {Case{true, 5, true}, Case{false, 5, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "setting " << c.resurrect << " gems " << c.gems);
        MakeTappable(ressBtn, {-0.3f, 0, 2});
        MakeTappable(skipBtn, {0.3f, 0, 2});
        StartRun();
        Track();
        runsEnded = 0;
        // The runner's count carries on from case to case, so the test compares the difference.
        const int resurrectionsBefore = runner->Resurrections;
        ssc->Cur_Gems = IntEnc(c.gems);
        MakeBot(false, c.resurrect);
        // Death is a routine, so the screen needs a frame to come up before it can be checked.
        runner->StartRoutine(runner->Death(static_cast<int>(TriggerType::Crush)));
        Frames(1);
        ASSERT_TRUE(gui->MenuActive);
        Seconds(0.4f);
        EXPECT_TRUE(gui->MenuActive) << "a short look before the tap";
        // The cap of 120 frames turns a bot that never taps into a failed check instead of an
        // endless loop.
        for (int f = 0; f < 120 && gui->MenuActive; ++f)
            Frames(1);
        EXPECT_FALSE(gui->MenuActive);
        Seconds(1); // a skip ends the run half a second after its tap
        EXPECT_EQ(runner->Resurrections - resurrectionsBefore, c.wantResurrected ? 1 : 0);
        EXPECT_EQ(runsEnded, c.wantResurrected ? 0 : 1);
        EXPECT_EQ(ssc->Cur_Gems.GetValue(), c.wantResurrected ? c.gems - 1 : c.gems);
        // Without a bot the hook feeds no input while the scene settles, so nothing of this case's
        // plan reaches the next one.
        bot.reset();
        Seconds(5); // the resurrection settles
    }
}

} // namespace
