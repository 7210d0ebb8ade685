// The look library over the shipped content and over broken descriptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/resources/Resources.h"
#include "game/visual/VisualLibrary.h"

using engine::Log;

namespace {

// Every material name a tile box of the shipped templates uses.
std::set<std::string> TileMaterialNames() {
    std::set<std::string> names;
    // A std::function lets the lambda call itself by name and descend into children. An object
    // without "components" or "children" reads as an empty array, which ends the recursion.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Core_TileBoxSc") {
                // A missing "Visible" counts as shown; hidden boxes and boxes with an empty
                // material name are skipped. The non-empty check also proves that the key exists,
                // which operator[] on a const object requires. value() returns a copy, and this
                // const reference keeps it alive for the block.
                const auto& f = c.value("fields", nlohmann::json::object());
                if (f.value("Visible", true) && !f.value("Material", std::string()).empty())
                    names.insert(f["Material"].get<std::string>());
            }
        for (const auto& ch : o.value("children", nlohmann::json::array()))
            walk(ch);
    };
    const auto root = engine::Resources::Root() / "Environment";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            walk(nlohmann::json::parse(in));
        }
    return names;
}

class VisualLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is static state shared by the process, and the tests below compare its error and
        // warning counts exactly, so entries of an earlier test must go first.
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }
    // gtest builds a new fixture for each test, so loaded entries and the mesh count start afresh,
    // while the shader library is shared.
    VisualLibrary lib{engine::ShaderLibrary::Shared()};
};

} // namespace

TEST_F(VisualLibraryTest, ShippedContentCoversEveryTileMaterialTheSkiesAndEveryLook) {
    ASSERT_TRUE(lib.LoadContent());
    EXPECT_EQ(Log::ErrorCount(), 0u);
    const auto names = TileMaterialNames();
    // Guards the loop below, which would pass without checking a single name if the walk found
    // nothing.
    ASSERT_GT(names.size(), 30u);
    for (const std::string& name : names)
        EXPECT_NE(lib.FindMaterial(name), nullptr) << name;
    for (const char* sky : {"Sky_Warm", "Sky_Ice"}) {
        auto m = lib.FindMaterial(sky);
        ASSERT_NE(m, nullptr) << sky;
        EXPECT_EQ(m->shader()->name(), "Veldaro/SkyGradient");
    }
    for (const char* look : {"Soul", "Soul_Level2", "Soul_Level3", "Shard", "Magnet", "Shield", "SuperRun",
                             "BoostBonus", "Gem", "Runner_Human", "Runner_Beast"})
        EXPECT_NE(lib.FindLook(look), nullptr) << look;
}

TEST_F(VisualLibraryTest, ZoneMaterialsCarryTheirLook) {
    ASSERT_TRUE(lib.LoadContent());
    // Lava glows; the force road is a translucent strip drawn after the opaque track.
    EXPECT_GT(lib.FindMaterial("Lava_Pool")->GetFloat("_HeatPow"), 0.5f);
    EXPECT_GT(lib.FindMaterial("Basalt_Edge")->GetFloat("_HeatPow"), 0.f);
    EXPECT_EQ(lib.FindMaterial("Wood_Plank")->GetFloat("_HeatPow"), 0.f);
    auto road = lib.FindMaterial("Force_Road");
    EXPECT_GT(road->renderQueue(), engine::RenderQueue::GeometryLast);
    EXPECT_LT(road->GetColor("_Color").a, 1.f);
    EXPECT_GT(road->GetFloat("_Blend"), 0.f);
    // Logs to jump are round; blocks stay boxes.
    EXPECT_EQ(lib.FindTileLook("Wood_Log").shape, MeshShapes::Shape::Prism);
    EXPECT_EQ(lib.FindTileLook("Wood_Crate").shape, MeshShapes::Shape::Box);
    EXPECT_TRUE(lib.FindTileLook("Wood_Log").colour.has_value());
}

TEST_F(VisualLibraryTest, BrokenEntriesAreReportedAndTheRestIsKept) {
    const std::string materials = R"({"palettes": {"Test": {"materials": {
        "Good": {"tileColour": [1, 0, 0]},
        "BadShader": {"shader": "Nope"},
        "BadFloat": {"floats": {"_HeatPow": "hot"}},
        "BadShape": {"shape": "Torus"}
    }}}})";
    // False means that at least one entry failed, not that nothing was loaded: "Good" is still
    // found, while each broken entry is left out whole.
    EXPECT_FALSE(lib.LoadMaterials(materials, "test"));
    EXPECT_NE(lib.FindMaterial("Good"), nullptr);
    for (const char* bad : {"BadShader", "BadFloat", "BadShape"})
        EXPECT_EQ(lib.FindMaterial(bad), nullptr) << bad;
    EXPECT_TRUE(Log::Contains("unknown shader 'Nope'"));

    // These parts use "Good" from the materials loaded above, so the two halves must stay in this
    // order. Each broken look has one fault: no material, an unknown shape one level down in
    // "children", or a size of two numbers instead of three.
    const std::string looks = R"({"looks": {
        "Fine": {"parts": [{"name": "A", "shape": "Orb", "material": "Good", "size": [0.1, 0.1, 0.1]}]},
        "NoMaterial": {"parts": [{"name": "A", "shape": "Orb"}]},
        "BadChild": {"parts": [{"name": "J", "children": [{"name": "B", "shape": "Blob", "material": "Good"}]}]},
        "BadSize": {"parts": [{"name": "A", "shape": "Box", "material": "Good", "size": [1, 2]}]}
    }})";
    EXPECT_FALSE(lib.LoadLooks(looks, "test"));
    EXPECT_NE(lib.FindLook("Fine"), nullptr);
    for (const char* bad : {"NoMaterial", "BadChild", "BadSize"})
        EXPECT_EQ(lib.FindLook(bad), nullptr) << bad;

    // Here the document itself is unusable: empty text, a root that is no object, "palettes" of
    // the wrong type, or no JSON. Loading must answer false rather than throw.
    for (const char* text : {"", "[]", "{\"palettes\": 3}", "not json"})
        EXPECT_FALSE(lib.LoadMaterials(text, "broken")) << text;
    EXPECT_FALSE(lib.LoadLooks("{\"looks\": []}", "broken"));
}

TEST_F(VisualLibraryTest, MeshesAreSharedByShapeSizeAndColourAndUnknownMaterialsFallBack) {
    auto a = lib.GetMesh(MeshShapes::Shape::Box, {0.1f, 0.2f, 0.3f}, {1, 0, 0, 1});
    auto b = lib.GetMesh(MeshShapes::Shape::Box, {0.1f, 0.2f, 0.3f}, {1, 0, 0, 1});
    EXPECT_EQ(a, b);
    // Each of these requests changes one part of the key: depth 0.3 to 0.31, blue 0 to 0.5, then
    // Box to Orb. With the mesh that a and b share, that makes the 4 counted below.
    EXPECT_NE(a, lib.GetMesh(MeshShapes::Shape::Box, {0.1f, 0.2f, 0.31f}, {1, 0, 0, 1}));
    EXPECT_NE(a, lib.GetMesh(MeshShapes::Shape::Box, {0.1f, 0.2f, 0.3f}, {1, 0, 0.5f, 1}));
    EXPECT_NE(a, lib.GetMesh(MeshShapes::Shape::Orb, {0.1f, 0.2f, 0.3f}, {1, 0, 0, 1}));
    EXPECT_EQ(lib.meshCount(), 4u);

    auto f1 = lib.MaterialOrFallback("Missing");
    auto f2 = lib.MaterialOrFallback("AlsoMissing");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1, f2);
    // Two unknown names have warned by now; asking for the first again must leave the count at 2,
    // not 3.
    lib.MaterialOrFallback("Missing");
    EXPECT_EQ(Log::WarningCount(), 2u); // once per name
}
