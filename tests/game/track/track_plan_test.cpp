#include "game/track/TrackPlan.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using engine::Vector3;

namespace {
// A tile database of given variant counts; every tile has the same lanes unless overridden.
class FakeCatalog : public TileCatalog {
  public:
    std::map<std::pair<int, int>, int> counts;
    std::array<CoinSet, 3> lanes{CoinSet::Free, CoinSet::Free, CoinSet::Free};
    std::map<std::tuple<int, int, int>, std::array<CoinSet, 3>> special;

    int VariantCount(int config, int type) const override {
        auto it = counts.find({config, type});
        return it == counts.end() ? 0 : it->second;
    }
    std::array<CoinSet, 3> LaneSetup(int config, int type, int var) const override {
        auto it = special.find({config, type, var});
        return it == special.end() ? lanes : it->second;
    }
    // Every config 1..4 with types 1..7; clear and obstacle tiles have `many` variants.
    static FakeCatalog Full(int many) {
        FakeCatalog c;
        for (int config = 1; config <= 4; ++config)
            for (int type = 1; type <= 7; ++type)
                c.counts[{config, type}] = (type == 1 || type == 7) ? many : 1;
        c.counts[{1, 1}] = std::max(many, 4);
        return c;
    }
};

struct PlanTest : testing::Test {
    FakeCatalog catalog = FakeCatalog::Full(6);
    TrackPlan plan;
    void SetUp() override {
        engine::Random::InitState(1234);
        plan.SetCatalog(&catalog);
    }
    // Keeps the chance fixed for the whole plan.
    void FixChance(int chance) {
        plan.DoubleCleanTileChance = chance;
        plan.DoubleCleanTileProgress = [chance](float) { return (float)chance; };
    }
};

int Type(const Vector3& e) {
    return (int)e.y + 1;
}
} // namespace

TEST_F(PlanTest, FirstPlanOpensWithTheTempleAndFourClearTiles) {
    plan.GenSet(2, true, true);
    ASSERT_GE(plan.TileOrder.size(), 7u);
    EXPECT_TRUE(plan.TileOrder[0].Equals({0, 0, 3})); // config 1, type 1, variant 4
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(plan.TileOrder[i].x, 1);
        EXPECT_EQ(Type(plan.TileOrder[i]), 1);
    }
    EXPECT_EQ(Type(plan.TileOrder[5]), 7);
    EXPECT_TRUE(plan.TileOrder.back().Equals({1, 5, 0}));
    EXPECT_EQ(plan.TileCoinOrder.size(), plan.TileOrder.size());
    EXPECT_EQ(plan.curentZone, 2);

    plan.GenSet(3);
    EXPECT_TRUE(plan.TileOrder[0].Equals({2, 4, 0})); // zone entry tile
    EXPECT_EQ(Type(plan.TileOrder[1]), 7);
}

TEST_F(PlanTest, DoubleCleanTileChanceExtremes) {
    for (int chance : {9, 15, -1, -5}) {
        FixChance(chance);
        plan.CornerRate = 4;
        plan.GenSet(1);
        const bool alwaysTwo = chance < 0;
        for (std::size_t i = 0; i < plan.TileOrder.size(); ++i) {
            if (Type(plan.TileOrder[i]) != 7) continue;
            std::size_t clear = 0;
            while (i + 1 + clear < plan.TileOrder.size() && Type(plan.TileOrder[i + 1 + clear]) == 1)
                ++clear;
            EXPECT_EQ(clear, alwaysTwo ? 2u : 1u) << "chance " << chance << " at " << i;
        }
    }
}

TEST_F(PlanTest, ChanceFollowsTheProgressCurveByPass) {
    plan.DoubleCleanTileProgress = [](float counter) { return counter * 0.5f + 0.9f; };
    plan.GenSet(1);
    EXPECT_EQ(plan.DoubleCleanTileCounter, 13);
    EXPECT_EQ(plan.DoubleCleanTileChance, 7); // truncation of 7.4
    plan.GenSet(1);
    EXPECT_EQ(plan.DoubleCleanTileCounter, 26);
}

TEST_F(PlanTest, CornerRateTwoGivesOneGroupPerLaterSegment) {
    FixChance(9);
    plan.CornerRate = 2;
    plan.GenSet(1);
    // entry, then groups (obstacle + clear) and corners: G G C G C G C G C G C G C, then exit.
    std::string shape;
    for (std::size_t i = 1; i + 1 < plan.TileOrder.size(); ++i) {
        const int t = Type(plan.TileOrder[i]);
        if (t == 7) shape += 'G';
        if (t >= 2 && t <= 4) {
            shape += 'C';
            EXPECT_EQ(plan.TileOrder[i].z, 0);
        }
    }
    EXPECT_EQ(shape, "GGCGCGCGCGCGC");
    EXPECT_EQ(plan.TileOrder.size(), 1u + 7 * 2 + 6 + 1);
}

TEST_F(PlanTest, CornersAreLeftRightAndForkAlike) {
    FixChance(9);
    plan.CornerRate = 2;
    std::map<int, int> seen;
    for (int run = 0; run < 200; ++run) {
        plan.GenSet(1);
        for (const Vector3& e : plan.TileOrder)
            if (Type(e) >= 2 && Type(e) <= 4) ++seen[Type(e)];
    }
    for (int t = 2; t <= 4; ++t)
        EXPECT_NEAR(seen[t], 400, 80) << t;
}

TEST_F(PlanTest, RepetitionCheckAvoidsTheLastFourDraws) {
    for (int many : {5, 6, 9}) {
        catalog = FakeCatalog::Full(many);
        plan.ClearRepetitionHistory();
        std::vector<int> draws;
        int zeros = 0;
        for (int k = 0; k < 3000; ++k) {
            // Draws of another type in between do not count against this one.
            if (k % 3 == 0) plan.TileRepCheckF({1, 6, 0});
            const Vector3 v = plan.TileRepCheckF({0, 6, 0});
            EXPECT_EQ(v.x, 0);
            EXPECT_EQ(v.y, 6);
            draws.push_back((int)v.z);
            zeros += v.z == 0;
        }
        EXPECT_GT(zeros, 0) << many;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            ASSERT_GE(draws[i], 0);
            ASSERT_LT(draws[i], many);
        }
        // History is shared across types: only same-type draws among the last four entries count.
        plan.ClearRepetitionHistory();
        std::vector<Vector3> history;
        for (int k = 0; k < 500; ++k) {
            const Vector3 v = plan.TileRepCheckF({0, 6, 0});
            for (const Vector3& h : history)
                ASSERT_FALSE(h.Equals(v)) << many << " draw " << k;
            history.insert(history.begin(), v);
            if (history.size() > 4) history.pop_back();
        }
    }
}

TEST_F(PlanTest, FirstVariantOnlyFromTheFirstDraw) {
    // With the history full of variant 1 (index 0) a repeated first draw is redrawn from 1 .. n - 1.
    catalog = FakeCatalog::Full(6);
    for (int k = 0; k < 300; ++k) {
        plan.TileRepCheck.fill({0, 0, 0});
        EXPECT_NE(plan.TileRepCheckF({0, 0, 0}).z, 0);
    }
}

TEST_F(PlanTest, FewVariantsAreDrawnWithoutTheCheck) {
    catalog = FakeCatalog::Full(4);
    catalog.counts[{1, 1}] = 4;
    std::map<int, int> seen;
    int repeats = 0;
    float last = -1;
    for (int k = 0; k < 400; ++k) {
        const Vector3 v = plan.TileRepCheckF({0, 0, 0});
        ++seen[(int)v.z];
        repeats += v.z == last;
        last = v.z;
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_GT(repeats, 40); // about one in four
    catalog.counts[{1, 1}] = 1;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(plan.TileRepCheckF({0, 0, 0}).z, 0);
}

TEST_F(PlanTest, LaneOneOnlyPlanGetsSixSoulTilesThenAGap) {
    FixChance(9);
    plan.CornerRate = 2;
    catalog.lanes = {CoinSet::Obstacle, CoinSet::Free, CoinSet::Obstacle};
    plan.GenSet(1);
    ASSERT_EQ(plan.TileCoinOrder.size(), 22u);
    const std::vector<int> expected{1, 1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 4, 4};
    EXPECT_EQ(plan.TileCoinOrder, expected);

    plan.GenSet(1, true, true);
    ASSERT_EQ(plan.TileCoinOrder.size(), 26u);
    for (std::size_t i = 0; i + 5 < 26; ++i)
        EXPECT_EQ(plan.TileCoinOrder[i], i % 7 == 6 ? 4 : 1) << i;
    EXPECT_EQ(plan.TileCoinOrder.back(), 4);
}

TEST_F(PlanTest, LinesEndBeforeALaneClosesAndSkipBlockedTiles) {
    const auto open0 = std::array<CoinSet, 3>{CoinSet::Free, CoinSet::Obstacle, CoinSet::Obstacle};
    const auto open2 = std::array<CoinSet, 3>{CoinSet::Obstacle, CoinSet::Obstacle, CoinSet::AlwaysJump};
    const auto closed = std::array<CoinSet, 3>{CoinSet::Obstacle, CoinSet::Obstacle, CoinSet::Obstacle};
    catalog.special[{1, 1, 1}] = open0;
    catalog.special[{1, 1, 2}] = open2;
    catalog.special[{1, 1, 3}] = closed;
    auto tile = [](int var) { return Vector3{0, 0, (float)(var - 1)}; };

    // Lane 0 for two tiles; the planning point after the line is empty; then lane 2 (jumpable
    // counts as open) up to the last tile, which is always empty.
    plan.TileOrder = {tile(1), tile(1), tile(2), tile(2), tile(2), tile(2), tile(2)};
    plan.ProcessCoinPath();
    EXPECT_EQ(plan.TileCoinOrder, (std::vector<int>{0, 0, 4, 2, 2, 2, 4}));

    // A tile blocking every lane at a planning point is empty.
    plan.TileOrder = {tile(3), tile(2), tile(2), tile(3), tile(3)};
    plan.ProcessCoinPath();
    EXPECT_EQ(plan.TileCoinOrder, (std::vector<int>{4, 2, 2, 4, 4}));
}

TEST_F(PlanTest, EqualLanesPreferTheMiddle) {
    std::map<int, int> first;
    for (int k = 0; k < 1000; ++k) {
        plan.TileOrder.assign(10, Vector3{0, 0, 0});
        plan.ProcessCoinPath();
        ++first[plan.TileCoinOrder[0]];
    }
    // Middle: 0.4 + 0.6 / 3 = 0.6; each side 0.2.
    EXPECT_NEAR(first[1], 600, 60);
    EXPECT_NEAR(first[0], 200, 50);
    EXPECT_NEAR(first[2], 200, 50);
}

TEST_F(PlanTest, NextZoneFollowsDistanceThresholds) {
    plan.RockZoneFromM = 500;
    plan.LavaZoneFromM = 1500;
    struct Case {
        int current;
        float distance;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {0, 0, {1}},   {1, 100, {1}},        {1, 499, {1}},        {2, 100, {1}},        {1, 800, {2}},
        {2, 800, {1}}, {1, 2000, {2, 3, 4}}, {3, 2000, {1, 2, 4}}, {4, 2000, {1, 2, 3}}, {2, 1500, {1}},
    };
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int k = 0; k < 300; ++k) {
            plan.curentZone = c.current;
            ++seen[plan.NextZone(c.distance, {})];
        }
        EXPECT_EQ(seen.size(), c.allowed.size()) << "zone " << c.current << " at " << c.distance;
        for (int z : c.allowed)
            EXPECT_GT(seen[z], 0) << "zone " << c.current << " at " << c.distance;
    }
}

TEST_F(PlanTest, NextZoneLeansTowardsTheFirstOpenTask) {
    plan.RockZoneFromM = 500;
    plan.LavaZoneFromM = 1500;
    auto count = [&](float distance, std::vector<ZoneTask> tasks, int zone) {
        int hits = 0;
        for (int k = 0; k < 1000; ++k) {
            plan.curentZone = 1;
            hits += plan.NextZone(distance, tasks) == zone;
        }
        return hits;
    };
    // Without a task lava is one of three choices; a lava task makes it about two in three.
    EXPECT_NEAR(count(2000, {}, 3), 333, 60);
    EXPECT_NEAR(count(2000, {{false, 3}}, 3), 667, 60);
    // Completed tasks, tasks for anywhere and tasks for zones not reached yet are passed over.
    EXPECT_NEAR(count(2000, {{true, 3}, {false, 0}, {false, 4}}, 4), 667, 60);
    EXPECT_EQ(count(800, {{false, 3}}, 3), 0);
    // Only the first qualifying task counts.
    EXPECT_NEAR(count(2000, {{false, 2}, {false, 4}}, 4), 167, 50);
}
