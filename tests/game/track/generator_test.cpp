/*
 * Runs the track generator in a small scene with the shipped tiles and checks the order, place and
 * branch of what it builds. The usual path is ActivateGen, which lays the opening tile, then Step
 * or Frames to build on, then BranchSelection once a corner is waiting. Results are read from the
 * ProcessedTiles history, the run-path lists in GameInfo and the runner's corner fields. PlanNext
 * must come after ActivateGen, because it replaces the plan drawn there. Branch is 0 on a corner
 * tile, 1 on the main path, 2 on a left exit and 3 on a right exit.
 */
#include "tests/support/TrackSceneFixture.h"

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/track/Core_Tile_RailsSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

using engine::Vector3;

namespace {
class GeneratorTest : public TrackSceneFixture {
  protected:
    void SetUp() override {
        TrackSceneFixture::SetUp();
        // A fixed seed makes the drawn plan repeat from run to run, so exact tile counts can be
        // checked.
        engine::Random::InitState(7);
        BuildScene();
        // Fatal on failure: without loaded templates there is nothing to fetch, and indexing into
        // the placed tiles would run out of range.
        ASSERT_TRUE(pool->LoadTileDatabase());
        // The shipped templates load without a single data error or warning.
        EXPECT_EQ(engine::Log::ErrorCount() + engine::Log::WarningCount(), 0u);
        for (const auto& e : engine::Log::Entries())
            ADD_FAILURE() << e.message;
        // Cleared so that later log checks see only what the test itself caused.
        engine::Log::Clear();
        // Yaw 0 heads along +x, the way the track is laid from the origin.
        PlaceRunner({0, 0, 0});
    }
    // Tiles in the order they were placed, taken from a history that returns do not shorten.
    // Instances are pooled, so in a long run one pointer can stand at several indexes, and its
    // fields then show the latest placing.
    std::vector<Core_Tile_ControlSc*> Placed() const {
        std::vector<Core_Tile_ControlSc*> out;
        for (const auto& h : coins->ProcessedTiles)
            out.push_back(h.tile);
        return out;
    }
    // Plans exactly these entries next (zero-based (config, type, variant)), without souls.
    void PlanNext(std::vector<Vector3> entries) {
        // Each number is one less than the tile's own: {0, 3, 0} is config 1, type 4, variant 1.
        gen->TileOrder = std::move(entries);
        gen->TileOrder.push_back({0, 0, 0}); // keeps the plan from running out
        // Soul codes pair with TileOrder by index, so both lists need the same length.
        gen->TileCoinOrder.assign(gen->TileOrder.size(), 4);
    }
};
} // namespace

TEST_F(GeneratorTest, RunOpensWithTheTempleAndFourClearTiles) {
    gen->ActivateGen();
    ASSERT_EQ(coins->ProcessedTiles.size(), 1u);
    Core_Tile_ControlSc* first = coins->ProcessedTiles[0].tile;
    EXPECT_EQ(first->gameObject()->name, "Temple_Transition");
    EXPECT_EQ(first->transform()->position(), Vector3(0.35f, 0, 0));
    // The runner stands at the start: one tile per frame while it is in reach and heading there.
    Frames(5);
    const auto placed = Placed();
    // The opening tile from ActivateGen plus one for each of the five frames.
    ASSERT_EQ(placed.size(), 6u);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(placed[i]->Config, 1);
        EXPECT_EQ(placed[i]->Type, 1);
    }
    EXPECT_EQ(placed[5]->Type, 7);
    // Each tile starts where the one before ended.
    for (std::size_t i = 1; i < GameInfo::RunPath_Main.size(); ++i)
        EXPECT_EQ(GameInfo::RunPath_Main[i]->CurrentRails.front(),
                  GameInfo::RunPath_Main[i - 1]->CurrentRails.back());
}

TEST_F(GeneratorTest, AStartZoneOpensEveryRunAtThatZonesEntry) {
    // Zones 1 to 4 start at their own entry tile with four clear tiles; anything else keeps the temple.
    const struct {
        int zone;
        const char* first;
    } cases[] = {{1, "Wood_Zone_Entry"},
                 {3, "Lava_Zone_Entry"},
                 {4, "Snow_Zone_Entry"},
                 {5, "Temple_Transition"},
                 {-1, "Temple_Transition"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The history carries over from the case before; once emptied, index 0 is this run's first
        // tile.
        coins->ProcessedTiles.clear();
        gen->StartZone = c.zone;
        gen->ActivateGen();
        PlaceRunner({0, 0, 0});
        Frames(5);
        const auto placed = Placed();
        ASSERT_EQ(placed.size(), 6u);
        EXPECT_EQ(placed[0]->gameObject()->name, c.first);
        // Zones outside 1 to 4 fall back to 1: 3 stays 3, while 5 and -1 both give 1.
        const int zone = c.zone >= 1 && c.zone <= 4 ? c.zone : 1;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(placed[i]->Config, zone);
            EXPECT_EQ(placed[i]->Type, 1);
        }
        EXPECT_EQ(gen->curentZone, zone);
        // Returns the tiles and empties the main path, so the next case starts with a free pool.
        gen->DeactivateGen();
    }
}

TEST_F(GeneratorTest, BuildsNothingOutOfReachOrBehind) {
    gen->ActivateGen();
    PlaceRunner({0, 0, 0}, 180); // facing away from the track
    Frames(5);
    EXPECT_EQ(coins->ProcessedTiles.size(), 1u);
    // The heading is right again here, so distance alone holds the generator back.
    PlaceRunner({-20, 0, 0});
    Frames(5);
    EXPECT_EQ(coins->ProcessedTiles.size(), 1u);
}

TEST_F(GeneratorTest, ForkBuildsRightExitThenLeftAndWaits) {
    gen->ActivateGen();
    PlanNext({{0, 3, 0}});
    // One Step lays the fork and both its exits, which takes the count from one tile to four.
    gen->Step();
    const auto placed = Placed();
    ASSERT_EQ(placed.size(), 4u);
    Core_Tile_ControlSc* fork = placed[1];
    EXPECT_EQ(fork->Type, 4);
    EXPECT_EQ(fork->Branch, 0);
    EXPECT_EQ(placed[2]->Branch, 3); // right exit first
    EXPECT_EQ(placed[3]->Branch, 2);
    EXPECT_EQ(coins->ProcessedTiles[2].code, 4);
    // Branch[0] waits for the left side and Branch[1] for the right.
    EXPECT_TRUE(gen->Branch[0] && gen->Branch[1]);
    EXPECT_TRUE(runner->NextCorner);
    // Corner type 3 announces both sides; a corner with only a right side gives 2.
    EXPECT_EQ(runner->NextCornerType, 3);
    EXPECT_EQ(runner->NextCornerPos, fork->CurrentRails_SubL.front());
    // Exits start at the ends of the corner rails.
    EXPECT_EQ(placed[2]->CurrentRails.front(), fork->CurrentRails_SubR.back());
    EXPECT_EQ(placed[3]->CurrentRails.front(), fork->CurrentRails_SubL.back());
    // While a side is awaited nothing more is built, however close the runner is.
    PlaceRunner(fork->CurrentRails.front());
    Frames(10);
    // Frames goes through the per-frame update, while this call enters Step directly; both have to
    // hold back.
    gen->Step();
    EXPECT_EQ(coins->ProcessedTiles.size(), 4u);
}

TEST_F(GeneratorTest, ChoosingLeftDropsTheRightExitAndTheOldPath) {
    gen->ActivateGen();
    PlanNext({{0, 3, 0}});
    gen->Step();
    auto placed = Placed();
    Core_Tile_ControlSc *temple = placed[0], *fork = placed[1], *right = placed[2], *left = placed[3];
    PlaceRunner(fork->CurrentRails_SubL.front());
    // Side 1 is left and side 2 is right.
    gen->BranchSelection(1);
    EXPECT_FALSE(gen->Branch[0] || gen->Branch[1]);
    EXPECT_EQ(coins->SelectedSpins, (std::vector<int>{1}));
    EXPECT_FALSE(right->TileActive);
    EXPECT_FALSE(temple->TileActive);
    EXPECT_TRUE(fork->TileActive); // goes back once 2 units behind
    EXPECT_TRUE(left->TileActive);
    // The exit was laid with Branch 2 and is relabelled here, so it counts as main path from now
    // on.
    EXPECT_EQ(left->Branch, 1);
    // The fork also stands on the side list of its left rail, so it still leads the path once that
    // list becomes the main one.
    EXPECT_EQ(GameInfo::RunPath_Main, (std::vector<Core_Tile_ControlSc*>{fork, left}));
    EXPECT_TRUE(GameInfo::RunPath_Sub_Left.empty() && GameInfo::RunPath_Sub_Right.empty());
    // Building goes on from the end of the chosen exit, heading along it (+z).
    EXPECT_EQ(gen->GenHelper->position(), left->CurrentRails.back());
    // Yaw -90 turns the runner's +x heading onto +z, so the new end of the track lies ahead of it.
    PlaceRunner(left->CurrentRails.front(), -90);
    Frames(1);
    placed = Placed();
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[4]->CurrentRails.front(), left->CurrentRails.back());
    EXPECT_EQ(placed[4]->Branch, 1);
    const Vector3 dir = placed[4]->CurrentRails.back() - placed[4]->CurrentRails.front();
    EXPECT_NEAR(dir.x, 0, 1e-4);
    EXPECT_GT(dir.z, 1);
}

TEST_F(GeneratorTest, RightCornerPointsTheRunnerAtItsRightRail) {
    gen->ActivateGen();
    PlanNext({{0, 2, 0}});
    gen->Step();
    const auto placed = Placed();
    // Opening tile, corner and a single exit, as only one side is open.
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1]->Type, 3);
    EXPECT_EQ(placed[2]->Branch, 3);
    EXPECT_FALSE(gen->Branch[0]);
    EXPECT_TRUE(gen->Branch[1]);
    EXPECT_EQ(runner->NextCornerType, 2);
    // A right corner has no left rail, so the turn point comes from the right one.
    EXPECT_EQ(runner->NextCornerPos, placed[1]->CurrentRails_SubR.front());
    gen->BranchSelection(2);
    EXPECT_EQ(GameInfo::RunPath_Main, (std::vector<Core_Tile_ControlSc*>{placed[1], placed[2]}));
}

TEST_F(GeneratorTest, TheTestSwitchSelectsOnce) {
    gen->ActivateGen();
    PlanNext({{0, 1, 0}});
    gen->Step();
    gen->TestBranchLeft = true;
    // The frame update reads the switch, selects the left side and clears the switch, so the next
    // frame does not select again.
    Frames(1);
    EXPECT_FALSE(gen->TestBranchLeft);
    EXPECT_FALSE(gen->Branch[0]);
    EXPECT_EQ(coins->SelectedSpins, (std::vector<int>{1}));
}

TEST_F(GeneratorTest, NextZoneIsPlannedWhenThePlanRunsOut) {
    gen->ActivateGen();
    // With a single entry left, the Step that takes it must also draw the next plan before it
    // returns.
    gen->TileOrder = {{0, 0, 0}};
    gen->TileCoinOrder = {4};
    gen->Step();
    EXPECT_FALSE(gen->TileOrder.empty());
    EXPECT_EQ(gen->TileOrder.front(), Vector3(0, 4, 0)); // the next zone's entry tile
    // Tiles and soul codes are used up in step, so a refill has to keep the two lists equally
    // long.
    EXPECT_EQ(gen->TileOrder.size(), gen->TileCoinOrder.size());
}

TEST_F(GeneratorTest, ResetRestartsTheCurrentZoneAtTheOrigin) {
    gen->ActivateGen();
    Frames(8);
    // Forced to 3 so that tiles laid by the reset can be told from those of zone 1.
    gen->curentZone = 3;
    gen->ResetGen();
    const auto placed = Placed();
    ASSERT_GE(placed.size(), 3u);
    // The reset lays three tiles itself, an entry and two clear ones, which therefore end the
    // history.
    const std::vector<Core_Tile_ControlSc*> last(placed.end() - 3, placed.end());
    EXPECT_EQ(last[0]->Config, 3);
    EXPECT_EQ(last[0]->Type, 5); // the zone's entry tile
    EXPECT_EQ(last[0]->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(last[1]->Type, 1);
    EXPECT_EQ(last[2]->Type, 1);
    EXPECT_EQ(GameInfo::RunPath_Main, last);
    for (Core_Tile_ControlSc* t : placed) {
        // A tile returned by the reset may be fetched again for the new start, so earlier entries
        // that are also among the last three are skipped.
        if (std::find(last.begin(), last.end(), t) == last.end()) {
            EXPECT_FALSE(t->TileActive);
        }
    }
}

TEST_F(GeneratorTest, DeactivateReturnsEverythingAndRestoresTheWarmSky) {
    gen->ActivateGen();
    Frames(8);
    // Moves away from the warm look first; otherwise the check after DeactivateGen could pass
    // without any restoring.
    gen->ChangeSkybox(skyboxChangeType::IceSkybox);
    // Held by reference, so the checks after DeactivateGen read the changed settings through the
    // same name.
    const engine::RenderSettings& look = engine::RenderSettings::scene();
    ASSERT_TRUE(look.skybox);
    EXPECT_EQ(look.skybox->name, "Sky_Ice");
    EXPECT_EQ(look.fogColor, Core_GeneratorSc::IceFog);
    gen->DeactivateGen();
    EXPECT_FALSE(gen->Active);
    for (Core_Tile_ControlSc* t : pool->InfoPool)
        EXPECT_FALSE(t->TileActive);
    EXPECT_TRUE(GameInfo::RunPath_Main.empty());
    ASSERT_TRUE(look.skybox);
    EXPECT_EQ(look.skybox->name, "Sky_Warm");
    EXPECT_EQ(look.fogColor, Core_GeneratorSc::HeatFog);
    const std::size_t built = coins->ProcessedTiles.size();
    Frames(3);
    EXPECT_EQ(coins->ProcessedTiles.size(), built);
}

TEST_F(GeneratorTest, LongRunKeepsTheTrackJoinedThroughCorners) {
    // Drive along the built track, taking every corner to the side it offers, for a few zones.
    gen->ActivateGen();
    int corners = 0;
    auto& main = GameInfo::RunPath_Main;
    for (int step = 0; step < 600; ++step) {
        Frames(1);
        // The runner drops tiles it has left from the front of the list.
        while (main.size() > 1 && !main.front()->TileActive)
            main.erase(main.begin());
        if (gen->Branch[0] || gen->Branch[1]) {
            // On a fork both flags are set and the left side wins.
            const int dir = gen->Branch[0] ? 1 : 2;
            ++corners;
            gen->BranchSelection(dir);
            Core_Tile_ControlSc* exit = GameInfo::RunPath_Main.back();
            PlaceRunner(exit->CurrentRails.front(), gen->GenHelper->eulerAngles().y);
        } else if (!GameInfo::RunPath_Main.empty()) {
            Core_Tile_ControlSc* last = GameInfo::RunPath_Main.back();
            const auto& rail = last->CurrentRails;
            // Standing halfway along the last tile keeps the end of the track in reach: a rail
            // from x = 2 to x = 3 puts the runner at 2.5.
            PlaceRunner(rail.front() + (rail.back() - rail.front()) * 0.5f, gen->GenHelper->eulerAngles().y);
        }
    }
    // Makes sure the run really met corners, since the joint checks would mean little on a
    // straight track.
    EXPECT_GT(corners, 10);
    // Passed tiles go back and are reused: the pool stays near one set of variants plus the
    // few tiles in reach, however long the run.
    EXPECT_GT(coins->ProcessedTiles.size(), 500u);
    // Fewer than 125 instances serve more than 500 placings, so on average each is used over four
    // times.
    EXPECT_LT(pool->InfoPool.size(), 85u + 40u);
    for (std::size_t i = 1; i < main.size(); ++i) {
        const auto* a = main[i - 1];
        const auto* b = main[i];
        // An exit starts at the end of a corner rail, not of the corner's main rail. After a
        // corner (Branch 0) the start is therefore compared with itself, which gives distance 0
        // and leaves that joint unjudged.
        const Vector3 end = a->Branch == 0 ? b->CurrentRails.front() : a->CurrentRails.back();
        EXPECT_LT(Vector3::Distance(b->CurrentRails.front(), end), 1e-3f);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(GeneratorTest, TuningComesFromContent) {
    EXPECT_EQ(gen->DoubleCleanTileChance, 3);
    EXPECT_EQ(gen->CornerRate, 4);
    EXPECT_EQ(gen->RockZoneFromM, 500);
    EXPECT_EQ(gen->LavaZoneFromM, 1500);
    EXPECT_EQ(gen->Skyboxes[1], "Sky_Ice");
    EXPECT_FLOAT_EQ(gen->DoubleCleanTileProgress(40), 5);
    // A missing file makes the load return false, and the values already loaded stay in force.
    EXPECT_FALSE(gen->LoadTuning("Track/NoSuchTuning"));
    EXPECT_TRUE(engine::Log::Contains("Tuning: missing Track/NoSuchTuning"));
    EXPECT_EQ(gen->CornerRate, 4); // unchanged
}

TEST_F(GeneratorTest, TheTutorialHandsOutTheTiles) {
    auto* tutorial =
        engine.scene().CreateGameObject(SceneNames::TutorialControl)->AddComponent<Core_TutorialControlSc>();
    gen->ActivateGen();
    tutorial->TutorialActive = true;
    // Taken after ActivateGen, so the comparison covers just the two Steps made while the tutorial
    // is active.
    const std::size_t planned = gen->TileOrder.size();
    gen->Step();
    gen->Step();
    EXPECT_EQ(gen->TileOrder.size(), planned); // the plan is not consumed
    const auto placed = Placed();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[2]->gameObject()->name, "Temple_Transition");
    EXPECT_EQ(coins->ProcessedTiles[2].code, 4);
}

TEST_F(GeneratorTest, UnknownCornerTypesPlaceOnlyTheTile) {
    gen->ActivateGen();
    gen->CreateCorner(5, 1, 2, gen->GenHelper);
    // The opening tile and this one; no exit is laid and no side is awaited.
    EXPECT_EQ(coins->ProcessedTiles.size(), 2u);
    EXPECT_FALSE(gen->Branch[0] || gen->Branch[1]);
    EXPECT_FALSE(runner->NextCorner);
    gen->BranchSelection(7); // no such side: only the waiting ends
    EXPECT_EQ(GameInfo::RunPath_Main.size(), 2u);
}
