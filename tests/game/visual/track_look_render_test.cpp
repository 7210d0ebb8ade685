// Renders the wooden and lava look previews offscreen with the run camera and checks the frame
// reads as the game should: sky across the top, the road in the lower middle, and the zone's
// palette (warm planks in the forest, dark basalt with glowing edges at the volcano).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/RenderSceneTest.h"

using namespace engine;

namespace {

struct Frame {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    Color At(float fx, float fy) const { // fractions of width and height, y from the top
        const int x = std::clamp(static_cast<int>(fx * static_cast<float>(w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>(fy * static_cast<float>(h)), 0, h - 1);
        return AtPixel(x, y);
    }
    // Read-back rows run from the bottom of the frame up; y here counts from the top.
    Color AtPixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)) *
                              4;
        return Color32(px[i], px[i + 1], px[i + 2], px[i + 3]).ToColor();
    }
    // Mean colour of a band of rows (fractions, from the top).
    Color Band(float y0, float y1) const {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = static_cast<int>(y0 * static_cast<float>(h));
             y < static_cast<int>(y1 * static_cast<float>(h)); ++y)
            for (int x = 0; x < w; ++x, ++n) {
                const Color c = AtPixel(x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            }
        const float k = 1.0f / static_cast<float>(std::max(n, 1));
        return {sum.r * k, sum.g * k, sum.b * k, 1};
    }
};

float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

class TrackLookRender : public testsupport::RenderSceneTest {
  protected:
    Frame Render(const std::string& scenePath, const std::string& png) {
        Frame f;
        EXPECT_TRUE(engine.LoadScene(scenePath));
        engine.RunFrames(3);
        EXPECT_EQ(Log::ErrorCount(), 0u);
        EXPECT_EQ(Log::WarningCount(), 0u);
        gl->backend.SetOffscreenSize(270, 480);
        SceneRenderer renderer(gl->backend);
        renderer.Render(engine.scene(), 270, 480);
        EXPECT_TRUE(gl->backend.ReadPixels(f.px, f.w, f.h));
        const auto dir = std::filesystem::path(VELDARO_BINARY_DIR) / "test_output";
        std::filesystem::create_directories(dir);
        WritePng((dir / png).string(), f.w, f.h, f.px);
        return f;
    }
    // Where a world point lands on the frame, as fractions (y from the top).
    Vector2 OnScreen(const Frame& f, const Vector3& world) {
        Camera* cam = Camera::main();
        EXPECT_NE(cam, nullptr);
        cam->SetTargetSize(f.w, f.h);
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x / static_cast<float>(f.w), 1.0f - s.y / static_cast<float>(f.h)};
    }
    // `smoke`: the lava zone's sky, red smoke above its haze instead of a blue sky.
    void ExpectSkyAndRoad(const Frame& f, bool smoke = false) {
        ASSERT_EQ(f.w, 270);
        ASSERT_EQ(f.h, 480);
        // Sky across the top: one smooth band, bluer than the warm ground and nothing drawn over it.
        const Color top = f.Band(0, 0.04f);
        if (smoke) {
            EXPECT_GT(top.r, top.b + 0.05f);
            EXPECT_GT(top.r, 0.12f); // a lit sky, not the clear colour
        } else {
            EXPECT_GE(top.b, top.r - 0.02f);
            EXPECT_GT(Luma(top), 0.25f); // a lit sky, not the clear colour
        }
        for (float x : {0.05f, 0.5f, 0.95f}) {
            const Color c = f.At(x, 0.02f);
            EXPECT_NEAR(c.r, top.r, 0.03f);
            EXPECT_NEAR(c.b, top.b, 0.03f);
        }
        // The road just ahead of the runner sits in the lower middle of the frame.
        const Vector2 road = OnScreen(f, {0.7f, 0, 0});
        EXPECT_GT(road.x, 0.4f);
        EXPECT_LT(road.x, 0.6f);
        EXPECT_GT(road.y, 0.5f);
        EXPECT_LT(road.y, 0.95f);
        // and runs up the frame towards the horizon, below the sky band.
        const Vector2 far = OnScreen(f, {5, 0, 0});
        EXPECT_LT(far.y, road.y - 0.1f);
        EXPECT_GT(far.y, 0.15f);
        // Not blank: the frame holds many colours.
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i + 3 < f.px.size(); i += 4 * 7)
            colours.insert(static_cast<std::uint32_t>(f.px[i]) << 16 |
                           static_cast<std::uint32_t>(f.px[i + 1]) << 8 | f.px[i + 2]);
        EXPECT_GT(colours.size(), 200u);
    }
};

} // namespace

TEST_F(TrackLookRender, WoodenStretchShowsWarmPlanksUnderTheSky) {
    const Frame f = Render("Visual/Preview_Wooden", "look_wooden.png");
    ExpectSkyAndRoad(f);
    // Planks beside the runner's feet: warm brown, clearly not sky.
    const Vector2 p = OnScreen(f, {0.45f, 0, 0.05f});
    const Color plank = f.At(p.x, p.y);
    EXPECT_GT(plank.r, plank.b + 0.15f);
    EXPECT_GT(plank.r, 0.35f);
    // The golden log to jump stands out from the planks around it.
    const Vector2 logAt = OnScreen(f, {2.25f, 0.035f, 0.05f});
    const Color log = f.At(logAt.x, logAt.y);
    EXPECT_GT(Luma(log), Luma(plank) + 0.1f);
}

TEST_F(TrackLookRender, LavaStretchShowsDarkBasaltWithGlowingEdges) {
    const Frame f = Render("Visual/Preview_Lava", "look_lava.png");
    ExpectSkyAndRoad(f, true);
    const Vector2 p = OnScreen(f, {0.45f, 0, 0.05f});
    const Color basalt = f.At(p.x, p.y);
    EXPECT_LT(Luma(basalt), 0.3f);
    // The road's edges glow orange.
    const Vector2 e = OnScreen(f, {0.6f, 0.02f, 0.14f});
    const Color edge = f.At(e.x, e.y);
    EXPECT_GT(edge.r, 0.45f);
    EXPECT_GT(edge.r, edge.g + 0.15f);
    EXPECT_GT(edge.g, edge.b);
}
