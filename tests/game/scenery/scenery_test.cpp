// Scenery: the scrolling waterfall, the shader warm-up, and the sky and shade triggers the tile
// tool puts on tiles.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/scenery/ShadowCasterSc.h"
#include "game/scenery/SkyboxChanger.h"
#include "game/scenery/WaterFallAnimSc.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/utils/SceneNames.h"

using namespace engine;

namespace {

// Drives the scrolling waterfall, the shader warm-up and the zone gates in an engine of the
// fixture's own, stepped at a fixed 1/60 s so that expected values can be worked out frame by
// frame. The first two tests build their objects by hand through Drawn and step the engine. The
// gate test loads the game's tile templates, calls the trigger handler directly and reads the
// result from the scene's render settings, so it runs no frame at all.
class Scenery : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine member already exists here, so its construction is not counted: the gate
        // test's zero warnings cover only what the test itself logs.
        Log::Clear();
        Log::SetEcho(false);
        engine.SetFixedFrameTime(1.0 / 60.0);
    }
    void TearDown() override { Log::SetEcho(true); }
    // Each call makes a Material of its own, so a test that swaps a shader or scrolls an offset
    // leaves other drawn objects alone.
    GameObject* Drawn(const std::string& name) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/Run")));
        return go;
    }
    Engine engine;
};

// The expected offset is kept next to the component and wrapped by the same rule. The speeds move
// it by 0.01, 0.1 and about 0.983 per frame. All stay below 1, so taking off 1 once is enough to
// bring the value back in range.
TEST_F(Scenery, WaterfallOffsetWrapsAfterPassingOneAndIsSetBeforeTheWrap) {
    struct Case {
        float speed;
        int frames;
    };
    for (const Case c : {Case{0.6f, 200}, Case{6.0f, 40}, Case{59.0f, 10}}) {
        SCOPED_TRACE(c.speed);
        GameObject* go = Drawn("Waterfall");
        auto* fall = go->AddComponent<WaterFallAnimSc>();
        fall->Speed = c.speed;
        engine.RunFrames(1); // Start takes the renderer's own material
        ASSERT_NE(fall->Mat, nullptr);
        EXPECT_EQ(fall->Mat, go->GetComponent<MeshRenderer>()->material()); // its own copy
        // Starts from whatever the first frame left, so the test does not depend on whether that
        // frame already scrolled.
        float expected = fall->AnimUV.y;
        for (int i = 0; i < c.frames; ++i) {
            engine.RunFrames(1);
            // Added up frame by frame instead of computed as a product: near 1, rounding decides
            // which frame wraps, and a wrap one frame early or late would put the two values a
            // whole 1 apart.
            expected += Time::deltaTime() * c.speed;
            // The offset shown this frame is the value before any wrap ...
            EXPECT_NEAR(fall->Mat->GetTextureOffset("_MainTex").y, expected, 1e-4f);
            // Strictly greater: a sum of exactly 1 is kept, which is why the check on the kept
            // value allows 1 itself. At speed 59, a kept 0.983 becomes 1.967 on the material and
            // 0.967 after the wrap.
            if (expected > 1) expected -= 1;
            // ... and the kept value is back within 0..1 at once.
            EXPECT_LE(fall->AnimUV.y, 1.0f);
            EXPECT_NEAR(fall->AnimUV.y, expected, 1e-4f);
        }
    }
}

// StartRoutine runs the routine up to its first wait, so the plane is placed and has the first
// shader before any frame. Two shaders then take two frames: the first brings the second shader,
// the second removes the object.
TEST_F(Scenery, WarmUpShowsEachShaderForOneFrameInFrontOfTheCameraThenRemovesItself) {
    GameObject* camObj = engine.scene().CreateGameObject("Cam");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform()->SetPosition({0, 1, -4});
    GameObject* warm = engine.scene().CreateGameObject(SceneNames::ShaderWarmup);
    GameObject* plane = Drawn(SceneNames::WarmPlane);
    // As a child, the plane goes away together with the warm-up object, so the renderer pointer
    // must not be read after the last frame.
    plane->transform()->SetParent(warm->transform());
    auto* w = warm->AddComponent<ShaderWarmUpSc>();
    w->trgCam = cam;
    w->Shaders = {"Veldaro/Menu", "Veldaro/UnlitFade"};
    auto* renderer = plane->GetComponent<MeshRenderer>();
    w->StartRoutine(w->WarmUp());
    // In front of the camera at half a unit.
    EXPECT_LT(
        Vector3::Distance(plane->transform()->position(), cam->ViewportToWorldPoint({0.5f, 0.5f, 0.5f})),
        1e-4f);
    // A plane's face is its up side: it points at the camera.
    EXPECT_NEAR(Vector3::Dot(plane->transform()->up(), Vector3{0, 0, -1}), 1.0f, 1e-4f);
    EXPECT_EQ(renderer->material()->shader()->name(), "Veldaro/Menu");
    engine.RunFrames(1);
    EXPECT_EQ(renderer->material()->shader()->name(), "Veldaro/UnlitFade");
    engine.RunFrames(1);
    EXPECT_EQ(engine.scene().Find(SceneNames::ShaderWarmup, true), nullptr);

    // An empty list: gone on the first step.
    GameObject* empty = engine.scene().CreateGameObject(SceneNames::ShaderWarmup);
    // Neither a camera nor a plane is given here, so the routine has to finish without them when
    // the list is empty.
    auto* e = empty->AddComponent<ShaderWarmUpSc>();
    e->StartRoutine(e->WarmUp());
    engine.RunFrames(1);
    EXPECT_EQ(engine.scene().Find(SceneNames::ShaderWarmup, true), nullptr);
}

// The gates are set off one after another against the same render settings, and neighbouring cases
// name different skies. A gate that did nothing would leave the previous sky in place and fail the
// name check.
TEST_F(Scenery, ZoneGatesSwitchTheSkyAndBridgesCarryAScrollingWaterfall) {
    auto* gen =
        engine.scene().CreateGameObject(SceneNames::GeneratorControl)->AddComponent<Core_GeneratorSc>();
    struct Case {
        const char* tile;
        const char* sky;
        Color fog;
    };
    // Every zone has a sky and fog of its own.
    for (const Case c :
         {Case{"Environment/TileSet_4/Snow_Zone_Entry", "Sky_Ice", Core_GeneratorSc::IceFog},
          Case{"Environment/TileSet_3/Lava_Zone_Entry", "Sky_Lava", gen->LavaFog},
          Case{"Environment/TileSet_2/Mountain_Zone_Entry", "Sky_Mountain", gen->MountainFog},
          Case{"Environment/TileSet_1/Wood_Zone_Entry", "Sky_Warm", Core_GeneratorSc::HeatFog}}) {
        SCOPED_TRACE(c.tile);
        GameObject* t = engine.scene().InstantiateAt(engine.scene().LoadTemplate(c.tile), {0, 0, 0},
                                                     Quaternion::identity());
        ASSERT_NE(t, nullptr);
        Transform* trigger = t->transform()->Find("SkyTrigger");
        ASSERT_NE(trigger, nullptr);
        auto* box = trigger->gameObject()->GetComponent<BoxCollider>();
        ASSERT_TRUE(box && box->isTrigger());
        // Called directly with a null collider, so no physics step is needed, but the handler must
        // not rely on its argument.
        trigger->gameObject()->GetComponent<SkyboxChanger>()->OnTriggerEnter(nullptr);
        EXPECT_EQ(RenderSettings::scene().fogColor, c.fog);
        ASSERT_TRUE(RenderSettings::scene().skybox);
        EXPECT_EQ(RenderSettings::scene().skybox->name, c.sky);
    }
    // Lava, mountain and wood follow each other in the list, so these two differences ensure that
    // a fog left over from the gate before cannot pass for the new one.
    EXPECT_NE(gen->MountainFog, gen->LavaFog);
    EXPECT_NE(gen->MountainFog, Core_GeneratorSc::HeatFog);
    GameObject* bridge =
        engine.scene().InstantiateAt(engine.scene().LoadTemplate("Environment/TileSet_1/Wood_Clear_Bridge"),
                                     {0, 0, 0}, Quaternion::identity());
    Transform* fall = bridge->transform()->Find("Waterfall");
    ASSERT_NE(fall, nullptr);
    EXPECT_NE(fall->gameObject()->GetComponent<WaterFallAnimSc>(), nullptr);
    // The shared material still has its template name here, because no frame has run and Start has
    // not yet taken the renderer's own copy.
    EXPECT_EQ(fall->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->name, "Waterfall");
    EXPECT_EQ(Log::WarningCount(), 0u);
}

} // namespace
