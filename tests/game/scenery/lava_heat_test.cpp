// The lava bridge's heat on the runner, in the game scene: a run that starts in the lava zone and
// crosses the bridge hands the bridge's heat sphere to the body, which glows while inside and cools
// once past it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class LavaHeat : public GameSceneFixture {};

TEST_F(LavaHeat, CrossingTheLavaBridgeWarmsTheRunnerAndItCoolsPastIt) {
    auto* gen = engine::GameObject::FindComponent<Core_GeneratorSc>(SceneNames::GeneratorControl);
    auto* body = engine::GameObject::FindComponent<Core_CharacterSubSc>(SceneNames::CharacterSubController);
    ASSERT_TRUE(gen && body);
    gen->StartZone = 3;
    sc->PreActivateSession(); // the zone's entry tile is placed
    EXPECT_EQ(gen->curentZone, 3);
    // Next: two lava straights, the lava bridge (variant 4 of the lava's clear tiles), then straights.
    gen->TileOrder.assign(16, {2, 0, 0});
    gen->TileOrder[2] = {2, 0, 3};
    gen->TileCoinOrder.assign(gen->TileOrder.size(), 4);
    Seconds(0.5f);
    sc->StartRoutine(sc->ActivateGameSession());

    float hottest = 0;
    for (int f = 0; f < 7 * 60 && (f < 120 || !cc->Dead); ++f) {
        Frames(1);
        hottest = std::max(hottest, body->HeatAnim);
    }
    ASSERT_FALSE(cc->Dead);
    EXPECT_FLOAT_EQ(body->HeatCasterPow, 0.7f) << "the bridge's heat sphere met the runner";
    EXPECT_GT(hottest, 0.4f);
    EXPECT_LT(body->HeatAnim, 0.05f) << "cooled once past the bridge";
}

} // namespace
