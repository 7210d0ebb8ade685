// Looks put on scene objects: tiles dressed from their boxes, the runner's jointed figure, the
// collectibles, and the sky changes.
#include <gtest/gtest.h>

#include <any>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_TileBoxSc.h"
#include "game/utils/SceneNames.h"
#include "game/visual/Core_CollectibleLookSc.h"
#include "game/visual/Core_RunnerLookSc.h"
#include "game/visual/Core_TileLookSc.h"
#include "game/visual/LookBuilder.h"
#include "game/visual/SceneLook.h"
#include "game/visual/VisualLibrary.h"

using namespace engine;

namespace {

// Google Test builds a new fixture object for each test, so the engine and its scene start fresh.
// The log is global and has to be cleared by hand, because several tests expect exact warning or
// error counts. Echo is off only while a test runs.
class LooksInScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        // With a fixed step, animation does not depend on the speed of the machine: 10 frames are
        // always a sixth of a second.
        engine.SetFixedFrameTime(1.0 / 60.0);
    }
    void TearDown() override { Log::SetEcho(true); }
    // Instantiates any template by path, collectibles as well as tiles, without rotation. ASSERT
    // macros need a void function, so a failed load is recorded with EXPECT and returned as null;
    // callers have to check before using the result.
    GameObject* Tile(const std::string& path, const Vector3& at) {
        GameObject* original = engine.scene().LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine.scene().InstantiateAt(original, at, Quaternion::identity()) : nullptr;
    }
    Engine engine;
};

// Takes the middle of the mesh bounds into world space, which shows where the shape itself is, not
// where its transform's origin lies. The object must have a MeshFilter with a mesh, as neither is
// checked.
Vector3 MeshCentreWorld(GameObject* go) {
    return go->transform()->TransformPoint(go->GetComponent<MeshFilter>()->sharedMesh->bounds().center);
}

} // namespace

TEST_F(LooksInScene, PooledTileCopiesJoinTheirStaticBoxesPerMaterialAndShareTheMeshes) {
    GameObject* a = Tile("Environment/TileSet_1/Wood_Obstacle_Gap", {0, 0, 0});
    GameObject* b = Tile("Environment/TileSet_1/Wood_Obstacle_Gap", {1.5f, 0, 0});
    ASSERT_TRUE(a && b);
    // Every visible box is drawn by exactly one renderer: its own, or its material's joined mesh.
    std::set<std::string> materials;
    // Index counts are added up twice, once from the boxes and once from the joined meshes. A box
    // left out of its batch, or joined into it twice, makes the two totals differ.
    int boxTriangles = 0, ownRenderers = 0;
    for (Core_TileBoxSc* box : a->GetComponentsInChildren<Core_TileBoxSc>(true)) {
        if (!box->Visible || box->Material.empty()) {
            EXPECT_EQ(box->gameObject()->GetComponent<MeshRenderer>(), nullptr) << box->gameObject()->name;
            continue;
        }
        // Only an enabled renderer counts as the box's own. A box whose renderer is switched off
        // falls through and is expected in the joined mesh of its material.
        if (auto* own = box->gameObject()->GetComponent<MeshRenderer>(); own && own->enabled()) {
            ++ownRenderers;
            continue;
        }
        materials.insert(box->Material);
        // The library is asked for the same shape and size that the box's material calls for. The
        // white tint is harmless here, since only the number of indices is used.
        boxTriangles += static_cast<int>(
            VisualLibrary::Shared()
                .GetMesh(VisualLibrary::Shared().FindTileLook(box->Material).shape, box->Size, {1, 1, 1, 1})
                ->triangles()
                .size());
    }
    EXPECT_GE(ownRenderers, 1); // the force road switches on and off by itself
    int joinedTriangles = 0;
    for (const std::string& material : materials) {
        // The joined meshes are children of the tile, found by the prefix LookBatch_ and the
        // material name, so renaming either breaks this lookup.
        Transform* batchA = a->transform()->Find("LookBatch_" + material);
        Transform* batchB = b->transform()->Find("LookBatch_" + material);
        ASSERT_TRUE(batchA && batchB) << material;
        auto* filterA = batchA->gameObject()->GetComponent<MeshFilter>();
        joinedTriangles += static_cast<int>(filterA->sharedMesh->triangles().size());
        // The copy draws the very same joined mesh and material.
        EXPECT_EQ(filterA->sharedMesh, batchB->gameObject()->GetComponent<MeshFilter>()->sharedMesh);
        auto* renderer = batchA->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial(),
                  batchB->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial());
        EXPECT_EQ(renderer->sharedMaterial()->name, material);
    }
    EXPECT_EQ(joinedTriangles, boxTriangles);
    auto* lookA = a->GetComponent<Core_TileLookSc>();
    // A joined material costs one draw and so does a box with its own renderer: three materials
    // and one such box would give 4. The next check requires this to be less than the number of
    // boxes built, which is the gain from joining.
    EXPECT_EQ(lookA->LookDraws(), static_cast<int>(materials.size()) + ownRenderers);
    EXPECT_LT(lookA->LookDraws(), lookA->BuiltBoxes());
    // A joined mesh sits where its boxes are: the floor's top is the road top (y = 0) in the tile.
    Transform* planks = a->transform()->Find("LookBatch_Wood_Plank");
    ASSERT_NE(planks, nullptr);
    EXPECT_NEAR(planks->gameObject()->GetComponent<MeshFilter>()->sharedMesh->bounds().max().y, 0.0f, 0.05f);
    // The force road is dressed even while hidden, and translucent.
    Transform* road = a->transform()->Find(SceneNames::TileForceRoad);
    ASSERT_NE(road, nullptr);
    road->gameObject()->SetActive(false);
    GameObject* c = Tile("Environment/TileSet_1/Wood_Obstacle_Gap", {3, 0, 0});
    road = c->transform()->Find(SceneNames::TileForceRoad);
    auto* roadRenderer = road->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(roadRenderer, nullptr);
    // A queue past GeometryLast puts the road after the solid geometry, which blending needs so
    // that what lies behind is already drawn.
    EXPECT_GT(roadRenderer->sharedMaterial()->renderQueue(), RenderQueue::GeometryLast);
    EXPECT_EQ(Log::WarningCount(), 0u);
    // Dressing again (a second wake of a reused instance) adds nothing.
    auto* look = a->GetComponent<Core_TileLookSc>();
    // Inactive children are counted too, so a duplicate renderer added to a hidden part would also
    // show.
    const std::size_t renderers = a->GetComponentsInChildren<MeshRenderer>(true).size();
    look->Awake();
    EXPECT_EQ(a->GetComponentsInChildren<MeshRenderer>(true).size(), renderers);
}

TEST_F(LooksInScene, EveryZoneTileIsFullyDressed) {
    for (const char* path :
         {"Environment/TileSet_1/Wood_Obstacle_Jump", "Environment/TileSet_2/Mountain_Obstacle_Slide",
          "Environment/TileSet_3/Lava_Obstacle_Gap", "Environment/TileSet_4/Snow_Corner_Left"}) {
        GameObject* t = Tile(path, {0, 0, 0});
        ASSERT_NE(t, nullptr);
        // Hidden parts are included, because a missing material there would otherwise go unseen
        // until the part is switched on in play.
        for (auto* r : t->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_NE(r->sharedMaterial()->name, "Fallback") << path << " " << r->gameObject()->name;
    }
    EXPECT_EQ(Log::WarningCount(), 0u);
}

TEST_F(LooksInScene, RunnerFigureSwingsItsLimbsFromTheJointsAndSwitchesToTheBeast) {
    GameObject* body = engine.scene().CreateGameObject(SceneNames::CharacterSubController);
    // No frame runs in this test, so both figures and their joints must exist as soon as
    // AddComponent returns. Figure(false) is the human and Figure(true) the beast.
    auto* look = body->AddComponent<Core_RunnerLookSc>();
    ASSERT_NE(look->Figure(false), nullptr);
    ASSERT_NE(look->Figure(true), nullptr);
    EXPECT_TRUE(look->Figure(false)->activeSelf());
    EXPECT_FALSE(look->Figure(true)->activeSelf());
    for (const char* joint : {"Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"})
        EXPECT_NE(look->Joint(joint), nullptr) << joint;

    // Turning the shoulder swings the arm forward: the joint stays, the arm's middle moves.
    Transform* arm = look->Joint("ArmR");
    // The mesh is a child of the joint, so turning the joint swings the mesh around the shoulder.
    GameObject* armMesh = arm->GetChild(0)->gameObject();
    const Vector3 shoulder = arm->position();
    const Vector3 hanging = MeshCentreWorld(armMesh);
    EXPECT_LT(hanging.y, shoulder.y);
    // Turning by -90 degrees about x carries a point d below the joint, (0, -d, 0), to (0, 0, d).
    // That is why the arm's middle should end level with the shoulder and in front of it. The
    // height only matches if the arm hangs straight down, with no offset in z.
    arm->SetLocalEulerAngles({-90, 0, 0}); // raised straight ahead
    const Vector3 raised = MeshCentreWorld(armMesh);
    EXPECT_EQ(arm->position(), shoulder);
    EXPECT_NEAR(raised.y, shoulder.y, 1e-4f);
    EXPECT_GT(raised.z, shoulder.z + 0.01f); // the figure faces +z

    // The beast is taller and shown instead of the human.
    const float humanHead = look->Joint("Head")->position().y;
    // The human head's height is saved before the switch, because Joint answers for the form now
    // shown: the same name gives a higher head afterwards.
    look->SetBeastForm(true);
    EXPECT_TRUE(look->IsBeastForm());
    EXPECT_FALSE(look->Figure(false)->activeSelf());
    EXPECT_TRUE(look->Figure(true)->activeSelf());
    EXPECT_GT(look->Joint("Head")->position().y, humanHead * 1.2f);
    EXPECT_NE(look->Joint("Head"), nullptr);
    // The form is switched by message too (the morph calls it by name).
    look->SendMessage("SetBeastForm", std::any(false));
    EXPECT_FALSE(look->IsBeastForm());
}

TEST_F(LooksInScene, CollectibleLooksAreDistinctAttachOnceAndSpin) {
    std::set<std::string> materials;
    for (const char* name : {"Soul", "Shard", "Magnet", "Shield", "SuperRun", "BoostBonus", "Gem"}) {
        GameObject* holder = engine.scene().CreateGameObject(std::string("Spawn_") + name);
        GameObject* root = AttachLook(holder, name);
        // The look becomes a child of the holder and its root is returned. Asking again for the
        // same look returns the same root, so callers need not remember whether they attached it
        // already.
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->transform()->parent(), holder->transform());
        EXPECT_EQ(AttachLook(holder, name), root); // a second call adds nothing
        const auto renderers = root->GetComponentsInChildren<MeshRenderer>();
        ASSERT_FALSE(renderers.empty()) << name;
        materials.insert(renderers.front()->sharedMaterial()->name);
    }
    // A set drops duplicates, so two looks sharing a first material would leave fewer than 7
    // names.
    EXPECT_EQ(materials.size(), 7u); // each look has its own leading material
    EXPECT_EQ(AttachLook(engine.scene().CreateGameObject("X"), "NoSuchLook"), nullptr);
    EXPECT_TRUE(Log::Contains("no look named 'NoSuchLook'"));
    // A null holder is answered with null, as an unknown look name is, so callers must check the
    // result.
    EXPECT_EQ(AttachLook(nullptr, "Soul"), nullptr);

    GameObject* soul = engine.scene().CreateGameObject("Soul");
    auto* c = soul->AddComponent<Core_CollectibleLookSc>();
    // The name is set only after AddComponent, so Awake is called by hand to attach the look under
    // that name.
    c->LookName = "Soul";
    c->Awake();
    ASSERT_NE(c->LookRoot(), nullptr);
    const Quaternion before = c->LookRoot()->transform()->localRotation();
    engine.RunFrames(10);
    // Ten frames last a sixth of a second, so turning more than 1 degree means a spin faster than
    // 6 degrees a second.
    EXPECT_GT(Quaternion::Angle(before, c->LookRoot()->transform()->localRotation()), 1.0f);
}

TEST_F(LooksInScene, SkyChangesSwapTheSkyMaterialAndFogAndDefaultsComeFromContent) {
    // The settings are a local object, so these changes do not touch the engine's scene.
    RenderSettings settings;
    VisualLibrary& lib = VisualLibrary::Shared();
    ASSERT_TRUE(SceneLook::ApplyDefaults(settings, lib, *Resources::LoadText("Visual/Scene")));
    ASSERT_TRUE(settings.skybox);
    EXPECT_EQ(settings.skybox->name, "Sky_Warm");
    EXPECT_TRUE(settings.fog);
    // Fog thickens from the start distance to the end distance, so the start must be the nearer
    // one.
    EXPECT_LT(settings.fogStartDistance, settings.fogEndDistance);

    SceneLook::ChangeSky(settings, lib, "Sky_Ice", Core_GeneratorSc::IceFog);
    EXPECT_EQ(settings.skybox->name, "Sky_Ice");
    EXPECT_EQ(settings.fogColor, Core_GeneratorSc::IceFog);
    // An unknown sky keeps the current one (a black screen would be worse) but still sets the fog.
    SceneLook::ChangeSky(settings, lib, "Sky_None", Core_GeneratorSc::HeatFog);
    EXPECT_EQ(settings.skybox->name, "Sky_Ice");
    EXPECT_EQ(settings.fogColor, Core_GeneratorSc::HeatFog);
    EXPECT_TRUE(Log::Contains("no sky material 'Sky_None'"));

    RenderSettings untouched;
    // The 3 is a marker that shows whether a refused text changed anything. The last text holds a
    // readable FogStart of 9, placed beyond its FogEnd of 2; if values were written as they were
    // read, 3 would have become 9.
    untouched.fogStartDistance = 3;
    for (const char* text : {"", "{}", R"({"FogStart": {"value": 9}, "FogEnd": {"value": 2}})"}) {
        EXPECT_FALSE(SceneLook::ApplyDefaults(untouched, lib, text)) << text;
        EXPECT_EQ(untouched.fogStartDistance, 3);
        EXPECT_FALSE(untouched.skybox);
    }
}

TEST_F(LooksInScene, CollectibleTemplatesWearTheirLooks) {
    // Each case names a template, the child that carries the look, and the look expected under it.
    // The soul differs from the others: its look hangs on a level object below Mesh, not on Mesh
    // itself.
    struct Case {
        const char* path;
        const char* holder;
        const char* look;
    };
    for (const Case& c :
         {Case{"Collectibles/Soul", "Mesh/Level1", "Soul"}, Case{"Collectibles/SoulShard", "Mesh", "Shard"},
          Case{"Collectibles/PickUp_Magnet", "Mesh", "Magnet"},
          Case{"Collectibles/PickUp_Shield", "Mesh", "Shield"},
          Case{"Collectibles/PickUp_SuperRun", "Mesh", "SuperRun"},
          Case{"Collectibles/PickUp_BoostBonus", "Mesh", "BoostBonus"},
          Case{"Collectibles/PickUp_Gem", "Mesh", "Gem"}}) {
        GameObject* go = Tile(c.path, {0, 0, 0});
        ASSERT_NE(go, nullptr) << c.path;
        Transform* holder = go->transform()->Find(c.holder);
        ASSERT_NE(holder, nullptr) << c.path;
        // Look roots are named Look_ plus the look's name. No frame has run yet, so the look must
        // already be there when instantiation returns.
        Transform* root = holder->Find(std::string("Look_") + c.look);
        ASSERT_NE(root, nullptr) << c.path;
        EXPECT_FALSE(root->gameObject()->GetComponentsInChildren<MeshRenderer>().empty()) << c.path;
    }
    // The upgraded soul levels get their looks when the soul shows them.
    GameObject* soul = Tile("Collectibles/Soul", {0, 0, 0});
    Transform* level3 = soul->transform()->Find("Mesh/Level3");
    ASSERT_NE(level3, nullptr);
    // The look must be absent first, or the check after activation would prove nothing.
    EXPECT_EQ(level3->Find("Look_Soul_Level3"), nullptr);
    // Activating the level has to attach its look within this call, since no frame runs before the
    // next check. A soul can then change level without showing an empty holder for a frame.
    level3->gameObject()->SetActive(true);
    EXPECT_NE(level3->Find("Look_Soul_Level3"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0u);
}
