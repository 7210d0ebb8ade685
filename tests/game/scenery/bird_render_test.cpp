// Renders birds on the zone previews with the run camera (written under test_output): a parrot on
// its post in the forest and a crow in the lava fields, perched and then half a second after take-
// off. The bird shows in its own colours where it perches and is higher up the picture once flying.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/scenery/BirdSc.h"
#include "tests/support/RenderSceneTest.h"

using namespace engine;

namespace {

constexpr int kW = 360, kH = 640;

class BirdRender : public testsupport::RenderSceneTest {
  protected:
    std::vector<std::uint8_t> Shot(const std::string& png) {
        std::vector<std::uint8_t> px = testsupport::RenderShot(*gl, engine.scene(), kW, kH, png);
        EXPECT_EQ(px.size(), (std::size_t)kW * kH * 4);
        return px;
    }
    // Screen point of a world point, in pixels with y from the top.
    Vector2 OnScreen(const Vector3& world) {
        Camera* cam = Camera::main();
        cam->SetTargetSize(kW, kH);
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(kH) - s.y};
    }
    // Pixels around a screen point whose colour passes `match` (read-back rows run bottom up).
    int Count(const std::vector<std::uint8_t>& px, Vector2 at, int radius, bool (*match)(int, int, int)) {
        int n = 0;
        for (int y = std::max(0, (int)at.y - radius); y < std::min(kH, (int)at.y + radius); ++y)
            for (int x = std::max(0, (int)at.x - radius); x < std::min(kW, (int)at.x + radius); ++x) {
                const std::size_t i = ((std::size_t)(kH - 1 - y) * kW + (std::size_t)x) * 4;
                n += match(px[i], px[i + 1], px[i + 2]);
            }
        return n;
    }
};

struct BirdCase {
    const char* scene;
    const char* bird;
    const char* png;
    bool (*colour)(int r, int g, int b);
};

TEST_F(BirdRender, BirdsShowOnTheirPerchAndRiseAsTheyFlyOff) {
    const BirdCase cases[] = {
        {"Visual/Preview_Wooden", "Environment/Birds/Parrot", "bird_parrot",
         [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; }}, // the parrot's red
        {"Visual/Preview_Lava", "Environment/Birds/Crow", "bird_crow",
         [](int r, int g, int b) { return r < 40 && g < 40 && b < 45; }}, // the crow's black
    };
    for (const BirdCase& c : cases) {
        SCOPED_TRACE(c.bird);
        ASSERT_TRUE(engine.LoadScene(c.scene));
        engine.RunFrames(3);
        GameInfo::SessionInProgress = true; // a bird out of a run goes straight back
        GameObject* made = Object::Instantiate(engine.scene().LoadTemplate(c.bird));
        ASSERT_NE(made, nullptr);
        made->SetActive(true);
        auto* bird = made->GetComponent<BirdSc>();
        ASSERT_NE(bird, nullptr);
        // On a post beside the road a little ahead of the runner, facing ahead and away from it.
        GameObject* spot = engine.scene().CreateGameObject("BirdSpwn");
        const Vector3 perch{1.35f, 0.05f, 0.17f};
        spot->transform()->SetPositionAndRotation(perch, Quaternion::Euler({0, 45, 0}));
        bird->IniBird(spot->transform());
        engine.RunFrames(1);
        const auto perched = Shot(std::string(c.png) + "_perched.png");
        const Vector2 at = OnScreen(perch + Vector3{0, 0.03f, 0});
        EXPECT_GT(Count(perched, at, 14, c.colour), 6);

        bird->FlyOff();
        engine.RunFrames(30);
        const Vector3 flying = bird->transform()->position();
        EXPECT_GT(flying.y, perch.y + 0.1f);
        const auto away = Shot(std::string(c.png) + "_flying.png");
        const Vector2 now = OnScreen(flying + Vector3{0, 0.03f, 0});
        EXPECT_LT(now.y, at.y - 10); // higher up the picture
        EXPECT_GT(Count(away, now, 14, c.colour), 4);
        EXPECT_EQ(Log::ErrorCount(), 0u);
        ResetGameState();
    }
}

} // namespace
