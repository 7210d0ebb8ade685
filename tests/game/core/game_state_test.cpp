#include "game/core/GameState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/challenge/ChallengeController.h"
#include "game/challenge/SubTaskKinds.h"
#include "game/core/GameInfo.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/sound/Sound.h"
#include "game/utils/SPlayerPrefs.h"
#include "tests/support/AnalyticsLines.h"

#include <gtest/gtest.h>

// What one played scene leaves in class-wide state is gone after the reset, so the next scene in
// the same process starts as a fresh program would.
TEST(GameState, OneResetForgetsEveryClassWideState) {
    {
        engine::Engine e;
        ChallengeController* first = ChallengeController::Instance();
        ASSERT_NE(first, nullptr);
        GameInfo::SessionInProgress = true;
        GameInfo::RunPath_Main.push_back(nullptr);
        GameInfo::TimeFlow = 0.5f;
        ChallengeController::currentChallengeSkipID = 2;
        SubTaskAnimal::valueToStr = {"only"};
        Core_GuiControlSc::Blend = 3;
        Sound::SounActive = true;
        Sound::CoinPitch = 1.3f;
        Sound::LoopList.push_back({});
        testsupport::AddAnalytics(e.scene());
        AnalyticsController<>().LevelUp(3);
        ASSERT_NE(SdkAnalyticsService::Sdk(), nullptr);
        // A scene played on content of its own (no scramble settings there) leaves the facade
        // without settings; the shipped content has them.
        const auto root = engine::Resources::Root();
        engine::Log::SetEcho(false);
        engine::Resources::SetRoot(root / "no such folder");
        EXPECT_FALSE(SPlayerPrefs::ReloadSettings());
        engine::Resources::SetRoot(root);
        engine::Log::SetEcho(true);
        e.Quit();
    }
    ResetGameState();
    EXPECT_FALSE(GameInfo::SessionInProgress);
    EXPECT_TRUE(GameInfo::RunPath_Main.empty());
    EXPECT_EQ(GameInfo::TimeFlow, 1);
    EXPECT_EQ(ChallengeController::currentChallengeSkipID, 0);
    EXPECT_GT(SubTaskAnimal::valueToStr.size(), 1u);
    EXPECT_EQ(Core_GuiControlSc::Blend, -1);
    EXPECT_FALSE(Sound::SounActive) << "read again from the store when the next scene starts";
    EXPECT_EQ(Sound::CoinPitch, 1);
    EXPECT_TRUE(Sound::LoopList.empty());
    EXPECT_EQ(SdkAnalyticsService::Sdk(), nullptr) << "the old scene's analytics object is not kept";
    EXPECT_TRUE(SPlayerPrefs::Ready()) << "the settings are read again from the content in use";

    engine::Engine next;
    EXPECT_NE(ChallengeController::Instance(), nullptr) << "a new scene gets its own challenge controller";
    ResetGameState();
}
