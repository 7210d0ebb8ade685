// Renders every collectible close up in the normal palette and in the colour-safe one
// (test_output/collectible_palettes.png: normal above, colour-safe below) and checks that the
// colour-safe souls and gem are told apart by brightness, not by hue alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameState.h"
#include "game/settings/Settings.h"
#include "tests/support/FixtureScene.h"
#include "tests/support/RenderSceneTest.h"

using namespace engine;

namespace {

constexpr int kW = 1080, kH = 192;

struct Shot {
    std::vector<std::uint8_t> px; // read-back rows run bottom up
    // Mean luma of the square around a world point, brightest half of its pixels (the item, not
    // the backdrop around it).
    float Luma(const Vector3& world) const {
        Camera* cam = Camera::main();
        const Vector3 s = cam->WorldToScreenPoint(world);
        std::vector<float> l;
        for (int y = (int)s.y - 12; y < (int)s.y + 12; ++y)
            for (int x = (int)s.x - 12; x < (int)s.x + 12; ++x) {
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                const std::size_t i = ((std::size_t)y * kW + (std::size_t)x) * 4;
                l.push_back((0.299f * px[i] + 0.587f * px[i + 1] + 0.114f * px[i + 2]) / 255.0f);
            }
        std::sort(l.begin(), l.end());
        float sum = 0;
        for (std::size_t k = l.size() / 2; k < l.size(); ++k)
            sum += l[k];
        return l.empty() ? 0 : sum / (float)(l.size() - l.size() / 2);
    }
};

class CollectiblePaletteRender : public testsupport::RenderSceneTest {
  protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        Preferences::Install(nullptr); // the palette setting is kept in memory
    }
    Shot Render(bool colourSafe) {
        EXPECT_EQ(Settings::Set(SettingId::ColourSafePalette, colourSafe ? 1 : 0), "");
        engine.RunFrames(2); // the looks follow the setting
        Shot s;
        s.px = testsupport::RenderShot(*gl, engine.scene(), kW, kH);
        EXPECT_EQ(s.px.size(), (std::size_t)kW * kH * 4);
        Camera::main()->SetTargetSize(kW, kH);
        return s;
    }
    Vector3 At(const char* name) { return GameObject::Find(name)->transform()->position(); }
};

} // namespace

TEST_F(CollectiblePaletteRender, ColourSafeSoulsAndGemDifferInBrightness) {
    testsupport::LoadFixtureScene(engine.scene(), "Palette");
    const Shot normal = Render(false);
    const Shot safe = Render(true);
    EXPECT_EQ(Log::ErrorCount(), 0u);

    // Normal above, colour-safe below (rows bottom up: the safe shot's rows come first).
    std::vector<std::uint8_t> both(safe.px);
    both.insert(both.end(), normal.px.begin(), normal.px.end());
    testsupport::WriteShot("collectible_palettes.png", kW, 2 * kH, both);

    EXPECT_NE(normal.px, safe.px) << "the palette changes what is drawn";
    const float gem = safe.Luma(At("Gem"));
    for (const char* soul : {"Soul", "Soul_Level2", "Soul_Level3"})
        EXPECT_GT(std::abs(safe.Luma(At(soul)) - gem), 0.15f) << soul << " against the gem";
}
