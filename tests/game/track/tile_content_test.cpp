// The shipped tile manifest and templates meet what the pool and the generator rely on.
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "game/track/TileManifest.h"
#include "game/track/TrackPlan.h"

#include "game/utils/SceneNames.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

using nlohmann::json;

namespace {
// Answers the planner's questions from the parsed templates, so plans can be drawn without a pool
// or scene. Numbers are one-based, as in the manifest.
struct ContentCatalog : TileCatalog {
    std::map<std::pair<int, int>, int> counts;
    std::map<std::tuple<int, int, int>, std::array<CoinSet, 3>> lanes;
    int VariantCount(int c, int t) const override {
        auto it = counts.find({c, t});
        return it == counts.end() ? 0 : it->second;
    }
    std::array<CoinSet, 3> LaneSetup(int c, int t, int v) const override {
        auto it = lanes.find({c, t, v});
        // An unknown variant gives three zero-valued lanes rather than an error.
        return it == lanes.end() ? std::array<CoinSet, 3>{} : it->second;
    }
};

// Returns the first element of the named list whose key equals value, or null if the list or the
// element is absent. The pointer leads into the object passed in, so it lasts only as long as that
// object.
const json* Find(const json& object, const char* list, const char* key, const std::string& value) {
    auto it = object.find(list);
    if (it == object.end()) return nullptr;
    for (const json& c : *it)
        if (c.value(key, "") == value) return &c;
    return nullptr;
}
const json* ComponentOf(const json& object, const std::string& type) {
    return Find(object, "components", "type", type);
}
const json* ChildOf(const json& object, const std::string& name) {
    return Find(object, "children", "name", name);
}

struct TileContent : testing::Test {
    TileManifest manifest;
    std::map<std::tuple<int, int, int>, json> templates;
    ContentCatalog catalog;

    void SetUp() override {
        manifest = TileManifest::Load();
        for (const TileManifestEntry& e : manifest.Entries) {
            const auto text =
                engine::Resources::LoadText("Environment/TileSet_" + std::to_string(e.Config) + "/" + e.Name);
            // Fatal, because the text is dereferenced right after.
            ASSERT_TRUE(text) << e.Name;
            templates[{e.Config, e.Type, e.Var}] = json::parse(*text);
            // Later variants overwrite earlier ones, so the count is that of the last entry, which
            // relies on the manifest listing variants in rising order.
            catalog.counts[{e.Config, e.Type}] = e.Var;
            const json* control = ComponentOf(templates[{e.Config, e.Type, e.Var}], "Core_Tile_ControlSc");
            ASSERT_TRUE(control) << e.Name;
            const json setup = (*control)["fields"]["CoinSetup"];
            ASSERT_EQ(setup.size(), 3u) << e.Name;
            // The numbers in the template are cast directly, so they depend on the order of the
            // CoinSet values.
            catalog.lanes[{e.Config, e.Type, e.Var}] = {
                (CoinSet)setup[0].get<int>(), (CoinSet)setup[1].get<int>(), (CoinSet)setup[2].get<int>()};
        }
    }
};
} // namespace

TEST_F(TileContent, ManifestHoldsEveryTypeOfEveryZone) {
    ASSERT_TRUE(manifest.Complete);
    for (int config = 1; config <= 4; ++config) {
        for (int type = 1; type <= 7; ++type)
            EXPECT_GE(catalog.VariantCount(config, type), 1) << config << "," << type;
        // The exit of a corner is a clear tile numbered by a draw over the corner count.
        EXPECT_GE(catalog.VariantCount(config, 1), catalog.VariantCount(config, 2) - 1) << config;
        // Enough variants for the repetition check to act on clear and obstacle tiles.
        EXPECT_GE(catalog.VariantCount(config, 1), 5) << config;
        EXPECT_GE(catalog.VariantCount(config, 7), 5) << config;
    }
    // The temple is found by its number, config 1, type 1, variant 4, so moving its manifest line
    // would put another tile there.
    const json& temple = templates[{1, 1, 4}];
    EXPECT_EQ(temple.value("name", ""), "Temple_Transition");
}

TEST_F(TileContent, TemplatesCarryRailsThatFitTheirRole) {
    for (const auto& [key, tile] : templates) {
        const auto [config, type, var] = key;
        SCOPED_TRACE(tile.value("name", ""));
        const json* railsObject = ChildOf(tile, SceneNames::TileRails);
        ASSERT_TRUE(railsObject);
        const json* rails = ComponentOf(*railsObject, "Core_Tile_RailsSc");
        ASSERT_TRUE(rails);
        const json& f = (*rails)["fields"];
        ASSERT_GE(f["CurvePath"].size(), 2u);
        // A tile is placed by its origin, so the rail has to start there to meet the end of the
        // one before.
        EXPECT_EQ(f["CurvePath"][0], json::parse("[0.0, 0.0, 0.0]"));
        // Type 2 turns left, 3 turns right and 4 is a fork.
        const bool left = type == 2 || type == 4, right = type == 3 || type == 4;
        // Compared both ways: a corner needs its rail, and other types must not have one.
        EXPECT_EQ(!f["CornerPath_Left"].empty(), left);
        EXPECT_EQ(!f["CornerPath_Right"].empty(), right);
        // Every tile has its soul line; on corners it ends where the corner rails begin.
        ASSERT_GE(f["CoinPath"].size(), 2u);
        if (left) {
            EXPECT_EQ(f["CoinPath"].back(), f["CornerPath_Left"][0]);
        }
        if (right) {
            EXPECT_EQ(f["CoinPath"].back(), f["CornerPath_Right"][0]);
        }
        if (left && right) {
            // The runner gets one turn point for the whole fork, so both rails must share it.
            EXPECT_EQ(f["CornerPath_Left"][0], f["CornerPath_Right"][0]);
        }
        // Straight tiles end level and straight ahead so the next tile lines up.
        if (!left && !right) {
            const json& last = f["CurvePath"].back();
            EXPECT_NEAR(last[1].get<double>(), 0, 1e-6);
            EXPECT_NEAR(last[2].get<double>(), 0, 1e-6);
        }
        // Obstacle tiles hold at least one obstacle trigger; gap tiles a forced road.
        if (type == 7) {
            bool trigger = false;
            // A std::function, because the walk calls itself; triggers may sit at any depth below
            // the tile.
            std::function<void(const json&)> walk = [&](const json& o) {
                if (const json* box = ComponentOf(o, "Core_TileBoxSc"))
                    trigger |= !(*box)["fields"].value("Trigger", "").empty();
                if (auto it = o.find("children"); it != o.end())
                    for (const json& c : *it)
                        walk(c);
            };
            walk(tile);
            EXPECT_TRUE(trigger);
        }
        if (tile.value("name", "").find("Gap") != std::string::npos) {
            // Looked for among the tile's direct children only.
            EXPECT_TRUE(ChildOf(tile, SceneNames::TileForceRoad));
        }
    }
}

TEST_F(TileContent, PlansOverTheShippedTilesUseOnlyExistingVariants) {
    engine::Random::InitState(99);
    TrackPlan plan;
    plan.SetCatalog(&catalog);
    for (int zone = 1; zone <= 4; ++zone) {
        for (int run = 0; run < 20; ++run) {
            // The last flag is true on a zone's first run and false on the other 19, so both
            // settings are covered.
            plan.GenSet(zone, true, run == 0);
            for (const auto& e : plan.TileOrder) {
                // Plan entries count from zero: {0, 6, 2} becomes config 1, type 7, variant 3.
                const int c = (int)e.x + 1, t = (int)e.y + 1, v = (int)e.z + 1;
                EXPECT_LE(v, catalog.VariantCount(c, t)) << c << "," << t << "," << v;
            }
            // Most tiles of a plan carry souls.
            int withSouls = 0;
            for (int code : plan.TileCoinOrder)
                withSouls += code != TrackPlan::NoSouls;
            // The division drops the remainder: a plan of 50 tiles needs at least 17 with souls.
            EXPECT_GT(withSouls, (int)plan.TileCoinOrder.size() / 3);
            // Exit tiles: a draw over the corner count used as a clear variant (0 = any).
            const auto v = plan.TileRepCheckF({(float)(zone - 1), 1, 0});
            EXPECT_LE((int)v.z, catalog.VariantCount(zone, 1));
        }
    }
}
