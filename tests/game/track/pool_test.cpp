/*
 * Exercises the tile pool and the tiles' own behaviour on a tiny content set written to a
 * temporary directory. A test writes a manifest, builds the scene and calls LoadTileDatabase;
 * Place then fetches a tile, sets it up and wakes it, and ReturnPart, ReturnBranch or the runner's
 * progress sends it back. Tiles register themselves in the run-path lists of GameInfo, which is
 * shared state, as are ForceRoads and SessionInProgress. The manifest has to exist before the
 * load, and a tile's branch and position before TileAwake.
 */
#include "tests/support/TrackSceneFixture.h"

#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/track/Core_Tile_RailsSc.h"

#include <fstream>
#include <set>

namespace fs = std::filesystem;
using engine::Vector3;

namespace {
// A straight tile one unit long on +x, so placed at x = 2 it ends at x = 3. Its soul path has a
// single point on purpose, one too few to be taken. Both StraightA and StraightB use this text, so
// their instance names can come only from the manifest.
const char* kStraight = R"({"name": "S", "components": [{"type": "Core_Tile_ControlSc",
  "fields": {"CoinSetup": [0, 1, 2], "PickUpMod": 1}}],
 "children": [{"name": "Rails", "components": [{"type": "Core_Tile_RailsSc",
   "fields": {"CurvePath": [[0, 0, 0], [0.5, 0, 0], [1, 0, 0]], "CoinPath": [[0, 0.1, 0]]}}]},
  {"name": "PickUpSpawn", "position": [0.5, 0.1, 0]},
  {"name": "ForceRoad", "components": [{"type": "Core_TileBoxSc", "fields": {"Solid": true}}]},
  {"name": "AnimatedObject", "position": [0.5, 0, 0], "components": [{"type": "Animation",
   "fields": {"clips": ["Environment/Clips/Swing"], "clip": "Take 001", "playAutomatically": false}}]}]})";
// The empty path aims the curve at the object that carries the Animation. Components refer to the
// clip by its inner name, Take 001, not by its file name.
const char* kSwing = R"({"name": "Take 001", "length": 0.5,
 "curves": [{"path": "", "property": "localEulerAngles.x", "keys": [[0, -80], [0.5, 0]]}]})";
// A corner with a left rail only. The main rail runs to x = 0.6, while the left one leaves at x =
// 0.5 and ends at z = 0.5.
const char* kCorner = R"({"name": "C", "components": [{"type": "Core_Tile_ControlSc"}],
 "children": [{"name": "Rails", "components": [{"type": "Core_Tile_RailsSc",
   "fields": {"CurvePath": [[0, 0, 0], [0.6, 0, 0]], "CornerPath_Left": [[0.5, 0, 0], [0.5, 0, 0.5]],
              "CoinPath": [[0, 0, 0], [0.6, 0, 0]]}}]}]})";

class PoolTest : public TrackSceneFixture {
  protected:
    fs::path dir;
    void SetUp() override {
        TrackSceneFixture::SetUp();
        // The test name in the path keeps tests from sharing a directory.
        dir = fs::temp_directory_path() /
              ("veldaro_pool_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted earlier run may have left behind.
        fs::remove_all(dir);
        // Needed before Write, because an output stream creates a file but not its directories.
        fs::create_directories(dir / "Environment/TileSet_1");
        Write("Environment/TileSet_1/StraightA.json", kStraight);
        Write("Environment/TileSet_1/StraightB.json", kStraight);
        Write("Environment/TileSet_1/Corner.json", kCorner);
        fs::create_directories(dir / "Environment/Clips");
        Write("Environment/Clips/Swing.json", kSwing);
        UseContent(dir);
    }
    void TearDown() override {
        // The scene goes first, while its content directory still exists.
        TrackSceneFixture::TearDown();
        fs::remove_all(dir);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before anything loads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }
    // Two lines come before the entries because the loader does not read the first two as tiles.
    void Manifest(const std::string& lines) { Write("TileSetManifest.txt", "header\nheader\n" + lines); }

    // Fetches a variant by its one-based numbers and brings it into play. TileAwake comes last
    // because it files the tile by Branch and works out world-space rails and end point from the
    // transform; set later, either value would be missed.
    Tile Place(int config, int type, int var, int branch, const Vector3& at) {
        Tile t;
        // EXPECT is used since a fatal assertion cannot stand in a function that returns a value.
        EXPECT_TRUE(pool->FetchPart(&t, config, type, var));
        t.TileInfo->Branch = branch;
        t.Trans->SetPosition(at);
        t.TileInfo->TileAwake();
        return t;
    }
};
} // namespace

TEST_F(PoolTest, LoadMakesOneFreeInstanceOfEveryVariant) {
    Manifest("1,1,StraightA\n1,1,StraightB\n1,2,Corner\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    // Two header lines, three entries and the empty piece after the last line break.
    EXPECT_EQ(pool->TileDataBase_Lines.size(), 6u);
    ASSERT_EQ(pool->InfoPool.size(), 3u);
    EXPECT_EQ(pool->VariantCount(1, 1), 2);
    EXPECT_EQ(pool->VariantCount(1, 2), 1);
    // These tables count from zero: [0][0][1] is config 1, type 1, variant 2.
    EXPECT_EQ(pool->TileName[0][0][1], "StraightB");
    for (Core_Tile_ControlSc* c : pool->InfoPool) {
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_FALSE(c->TileActive);
        EXPECT_NE(c->Rails, nullptr);
    }
    EXPECT_EQ(pool->TileScDic[0][0][1], pool->InfoPool[1]);
    EXPECT_EQ(pool->InfoPool[1]->Var, 2);
    EXPECT_EQ(pool->InfoPool[1]->gameObject()->name, "StraightB");
    // The reference components carry the template's lanes.
    EXPECT_EQ(pool->LaneSetup(1, 1, 1),
              (std::array<CoinSet, 3>{CoinSet::Free, CoinSet::Obstacle, CoinSet::AlwaysJump}));
    // The origin is config, type and variant counted from one, which leaves all zeros free to mean
    // not found.
    EXPECT_EQ(pool->GetTileOrigin("Corner"), Vector3(1, 2, 1));
    EXPECT_EQ(pool->GetTileOrigin("Nope"), Vector3(0, 0, 0));
    EXPECT_TRUE(engine::Log::Contains("Warning! Tile origin not found."));
}

TEST_F(PoolTest, MissingTemplateStopsTheLoad) {
    Manifest("1,1,StraightA\n1,1,Missing\n1,2,Corner\n");
    BuildScene(false);
    EXPECT_FALSE(pool->LoadTileDatabase());
    EXPECT_TRUE(engine::Log::Contains("No Tile - Missing"));
    // StraightA was loaded before the gap and stays usable. Corner follows the missing entry, so
    // it is never reached, although its template exists.
    EXPECT_EQ(pool->InfoPool.size(), 1u);
    EXPECT_EQ(pool->VariantCount(1, 2), 0);
    Tile t;
    // Variant 2 is the missing one and config 3 has no tiles at all; both fetches report failure
    // instead of giving another tile.
    EXPECT_FALSE(pool->FetchPart(&t, 1, 1, 2));
    EXPECT_FALSE(pool->FetchPart(&t, 3, 1, 1));
    EXPECT_TRUE(pool->FetchPart(&t, 1, 1, 1));
}

TEST_F(PoolTest, FreeInstancesAreReusedOldestFirst) {
    Manifest("1,1,StraightA\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    Tile a = Place(1, 1, 1, 1, {0, 0, 0});
    EXPECT_TRUE(a.Trans->gameObject()->activeSelf());
    EXPECT_TRUE(a.TileInfo->ChildCheck);
    Tile b = Place(1, 1, 1, 1, {1, 0, 0}); // the list is empty: a second instance is made
    EXPECT_NE(a.Trans, b.Trans);
    EXPECT_EQ(pool->InfoPool.size(), 2u);
    pool->ReturnPart(a.Trans);
    pool->ReturnPart(b.Trans);
    // Queued twice, one instance could be handed out to two places at once.
    pool->ReturnPart(b.Trans); // a second return of a free instance is ignored
    EXPECT_FALSE(a.TileInfo->TileActive);
    EXPECT_FALSE(a.Trans->gameObject()->activeSelf());
    // Free tiles are parked 50 units below the origin.
    EXPECT_EQ(a.Trans->position(), Vector3(0, -50, 0));
    Tile again;
    ASSERT_TRUE(pool->FetchPart(&again, 1, 1, 1));
    // The tile returned first comes out first, so a precedes b.
    EXPECT_EQ(again.Trans, a.Trans);
    EXPECT_TRUE(again.TileInfo->ChildCheck); // children are not looked up again
    ASSERT_TRUE(pool->FetchPart(&again, 1, 1, 1));
    EXPECT_EQ(again.Trans, b.Trans);
    EXPECT_EQ(pool->InfoPool.size(), 2u);
}

// Between runs every variant used in a run gets one instance more than it ever had in use at once
// (one a frame), so the next run that needs as many makes none; unused variants get nothing.
TEST_F(PoolTest, VariantsUsedInARunAreToppedUpAfterIt) {
    Manifest("1,1,StraightA\n1,2,Corner\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    // Set before the tiles are placed, so that their use counts as part of a run.
    GameInfo::SessionInProgress = true;
    Tile a = Place(1, 1, 1, 1, {0, 0, 0});
    Tile b = Place(1, 1, 1, 1, {1, 0, 0}); // none free: made now
    ASSERT_EQ(pool->InfoPool.size(), 3u);
    pool->Update(); // nothing while the run goes on
    EXPECT_EQ(pool->InfoPool.size(), 3u);
    pool->ReturnPart(a.Trans);
    pool->ReturnPart(b.Trans);
    GameInfo::SessionInProgress = false;
    // More updates than the single missing instance needs, so making too many would show.
    for (int frame = 0; frame < 5; ++frame)
        pool->Update();
    // Three StraightA, one above the peak of two, plus the one Corner that was never used.
    ASSERT_EQ(pool->InfoPool.size(), 4u); // two were in use at once: three instances
    EXPECT_EQ(pool->InfoPool[3]->gameObject()->name, "StraightA");
    EXPECT_FALSE(pool->InfoPool[3]->gameObject()->activeSelf());
    EXPECT_EQ(pool->TileScDic[0][0][0], pool->InfoPool[0]); // still the first instance

    GameInfo::SessionInProgress = true;
    // Three at once fit the three instances now held, so nothing is made during the run.
    for (float x : {0.0f, 1.0f, 2.0f})
        Place(1, 1, 1, 1, {x, 0, 0});
    EXPECT_EQ(pool->InfoPool.size(), 4u);
    // The flag is shared through GameInfo, so it is not left set.
    GameInfo::SessionInProgress = false;
}

TEST_F(PoolTest, RandomFetchDrawsEveryVariant) {
    Manifest("1,1,StraightA\n1,1,StraightB\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    std::set<int> seen;
    // With an even draw, the chance that 40 fetches miss one of two variants is 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        Tile t;
        ASSERT_TRUE(pool->FetchPart(&t, 1, 1));
        seen.insert(t.TileInfo->Var);
        pool->ReturnPart(t.Trans);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(PoolTest, TileAwakeRegistersByBranchAndFindsItsParts) {
    Manifest("1,1,StraightA\n1,2,Corner\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    Tile s = Place(1, 1, 1, 1, {2, 0, 0});
    Tile c = Place(1, 2, 1, 0, {3, 0, 0});
    Tile l = Place(1, 1, 1, 2, {3.5f, 0, 0.5f});
    // A corner with Branch 0 joins the main list and also the list of each side it has a rail for.
    // It therefore stands ahead of its own exit on the left list.
    EXPECT_EQ(GameInfo::RunPath_Main, (std::vector<Core_Tile_ControlSc*>{s.TileInfo, c.TileInfo}));
    EXPECT_EQ(GameInfo::RunPath_Sub_Left, (std::vector<Core_Tile_ControlSc*>{c.TileInfo, l.TileInfo}));
    EXPECT_TRUE(GameInfo::RunPath_Sub_Right.empty());
    EXPECT_EQ(s.TileInfo->DestroyPoint, Vector3(3, 0, 0));
    // Rails are held in world space: the corner at x = 3 plus the rail's local 0.5.
    EXPECT_EQ(c.TileInfo->CurrentRails_SubL.front(), Vector3(3.5f, 0, 0));
    EXPECT_TRUE(c.TileInfo->CurrentRails_SubR.empty());
    // A one-point soul path keeps the previous (none); two points are taken.
    EXPECT_TRUE(s.TileInfo->CurrentCoinRails.empty());
    EXPECT_EQ(c.TileInfo->CurrentCoinRails.size(), 2u);
    EXPECT_TRUE(s.TileInfo->PickUp);
    EXPECT_NE(s.TileInfo->PickUpSpawn, nullptr);
    EXPECT_FALSE(s.TileInfo->SoulShard);
    ASSERT_NE(s.TileInfo->ForceRoad, nullptr);
    EXPECT_FALSE(s.TileInfo->ForceRoad->gameObject()->activeSelf());
    EXPECT_TRUE(s.TileInfo->TileHaveAnimatedObject);
    EXPECT_NE(s.TileInfo->Animator, nullptr);
    EXPECT_TRUE(engine::Log::Contains("anim Take 001"));
    // The step after a straight tile: its end point, heading straight on.
    EXPECT_EQ(s.TileInfo->Rails->NextStep.position, Vector3(3, 0, 0));
    // DeltaAngle compares headings round the circle, so 0 and 360 count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, s.TileInfo->Rails->NextStep.rotation), 0, 1e-3);
    // Rail 1 is the left one. It ends at 3 + 0.5 on x and 0.5 on z, and its last stretch points
    // along +z, which is yaw -90.
    const StepInfo left = c.TileInfo->Rails->GetStepPoint(1);
    EXPECT_EQ(left.position, Vector3(3.5f, 0, 0.5f));
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, left.rotation), -90, 1e-3);
    // No right rail on this corner, and no rail 5 at all: the step stays as it was.
    EXPECT_EQ(c.TileInfo->Rails->GetStepPoint(2).position, left.position);
    EXPECT_EQ(c.TileInfo->Rails->GetStepPoint(5).position, left.position);
}

TEST_F(PoolTest, TilesGoBackOnceTheRunnerIsPast) {
    Manifest("1,1,StraightA\n1,2,Corner\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    PlaceRunner({0, 0, 0});
    Tile s = Place(1, 1, 1, 1, {0, 0, 0}); // ends at x = 1
    Tile c = Place(1, 2, 1, 0, {1, 0, 0}); // main rail ends at x = 1.6
    Frames(2);
    PlaceRunner({1.9f, 0, 0});
    Frames(3);
    EXPECT_TRUE(s.TileInfo->TileActive); // 0.9 behind
    PlaceRunner({2.1f, 0, 0});
    Frames(3);
    EXPECT_FALSE(s.TileInfo->TileActive); // 1.1 behind
    EXPECT_TRUE(c.TileInfo->TileActive);
    // 3.5 - 1.6 is 1.9 behind, still inside the corner's limit; 3.7 gives 2.1 and passes it.
    PlaceRunner({3.5f, 0, 0});
    Frames(3);
    EXPECT_TRUE(c.TileInfo->TileActive); // a corner stays until 2 behind
    PlaceRunner({3.7f, 0, 0});
    Frames(3);
    EXPECT_FALSE(c.TileInfo->TileActive);
    // The run-path lists are not pruned by returns.
    EXPECT_EQ(GameInfo::RunPath_Main.size(), 2u);
}

TEST_F(PoolTest, BehindIsMeasuredAlongTheRunnersHeading) {
    Manifest("1,1,StraightA\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    // Runner heading along world +z (yaw -90 turns its local +x onto +z), tile end at z = 1.
    PlaceRunner({0, 0, 2.2f}, -90);
    Tile t;
    ASSERT_TRUE(pool->FetchPart(&t, 1, 1, 1));
    // The same turn as the runner's carries the rail end from (1, 0, 0) to (0, 0, 1), 1.2 behind
    // the runner. Measured on world x the distance would be 0 and the tile would stay.
    t.Trans->SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Euler(0, -90, 0));
    t.TileInfo->TileAwake();
    EXPECT_EQ(t.TileInfo->DestroyPoint, Vector3(0, 0, 1));
    Frames(3);
    EXPECT_FALSE(t.TileInfo->TileActive);
}

TEST_F(PoolTest, ForceRoadAndAnimatedObjectFollowTheRun) {
    Manifest("1,1,StraightA\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    // 5.5 from the animated object at x = 0.5, too far to start it.
    PlaceRunner({-5, 0, 0});
    Tile s = Place(1, 1, 1, 1, {0, 0, 0});
    Frames(3);
    EXPECT_FALSE(s.TileInfo->ForceRoadSwitch);
    EXPECT_FALSE(s.TileInfo->Animator->isPlaying());
    // Placed, the object shows the clip's first frame.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(s.TileInfo->Animator->transform()->localEulerAngles().x, -80), 0,
                1e-3);
    GameInfo::ForceRoads = 2;
    PlaceRunner({-2, 0, 0}); // 2.5 from the animated object
    Frames(3);
    EXPECT_TRUE(s.TileInfo->ForceRoadSwitch);
    EXPECT_TRUE(s.TileInfo->ForceRoad->gameObject()->activeSelf());
    EXPECT_TRUE(s.TileInfo->Animator->IsPlaying("Take 001"));
    EXPECT_TRUE(s.TileInfo->AnimatedThisSpwn);
    // The road follows the counter while the tile is in use: at zero it is hidden again without a
    // return.
    GameInfo::ForceRoads = 0;
    Frames(3);
    EXPECT_FALSE(s.TileInfo->ForceRoad->gameObject()->activeSelf());
}

TEST_F(PoolTest, ReturnAndChangeBranch) {
    Manifest("1,1,StraightA\n1,2,Corner\n");
    BuildScene(false);
    ASSERT_TRUE(pool->LoadTileDatabase());
    Tile m = Place(1, 1, 1, 1, {0, 0, 0});
    Tile c = Place(1, 2, 1, 0, {1, 0, 0});
    Tile l = Place(1, 1, 1, 2, {1.5f, 0, 0.5f});
    // The argument is a Branch value, so 0 takes back corners only.
    pool->ReturnBranch(0);
    EXPECT_FALSE(c.TileInfo->TileActive);
    EXPECT_TRUE(m.TileInfo->TileActive);
    EXPECT_EQ(GameInfo::RunPath_Main.size(), 2u); // branch 0 empties no list
    // The freed corner is fetched and woken again, which adds it a second time to the main and
    // left lists.
    c = Place(1, 2, 1, 0, {1, 0, 0});
    // Takes back the straight tile and empties the main list, making room for the side list that
    // takes its place.
    pool->ReturnBranch(1);
    EXPECT_FALSE(m.TileInfo->TileActive);
    EXPECT_TRUE(GameInfo::RunPath_Main.empty());
    // The argument is a side here, not a Branch value: 1 turns the left exit's Branch 2 into 1 and
    // moves the left list to the main one. Corners keep Branch 0.
    pool->ChangeBranch(1);
    EXPECT_EQ(c.TileInfo->Branch, 0);
    EXPECT_EQ(l.TileInfo->Branch, 1);
    // The left list held the first corner placing, the exit and the corner again.
    ASSERT_EQ(GameInfo::RunPath_Main.size(), 3u);
    EXPECT_EQ(GameInfo::RunPath_Main[1], l.TileInfo);
    EXPECT_EQ(GameInfo::RunPath_Main[2], c.TileInfo);
    EXPECT_TRUE(GameInfo::RunPath_Sub_Left.empty());
}
