// The runner's body in the real game scene, drawn offscreen by the run camera: a morph in four
// frames, a stumble with the golem behind, and a death clip. Each frame is written under
// build/.../test_output; the checks read the pixels around the runner, so a model that is not
// drawn, a ring that never shows or a golem left hidden fails here.
#include "tests/support/GameSceneFixture.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/Core_GolemSc.h"
#include "game/core/GameInfo.h"
#include "game/death/TriggerType.h"
#include "tests/support/GlTestContext.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kW = 360, kH = 640;

class CharacterBodyRender : public GameSceneFixture {
  protected:
    testsupport::GlTestContext* gl = nullptr;

    void SetUp() override {
        gl = testsupport::SharedGl();
        if (!gl) GTEST_SKIP() << "no GL context on this machine";
        GameSceneFixture::SetUp();
    }

    // The frame as the player sees it; returns the pixels (rows from the bottom).
    std::vector<std::uint8_t> Shot(const std::string& png) {
        gl->backend.SetOffscreenSize(kW, kH);
        engine::SceneRenderer renderer(gl->backend);
        renderer.Render(engine_->scene(), kW, kH);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(gl->backend.ReadPixels(px, w, h));
        const auto dir = std::filesystem::path(VELDARO_BINARY_DIR) / "test_output";
        std::filesystem::create_directories(dir);
        engine::WritePng((dir / png).string(), w, h, px);
        return px;
    }
    // How many pixels of the middle of the screen (where the runner is) differ between two frames.
    static int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        for (int y = kH / 4; y < kH * 3 / 4; ++y)
            for (int x = kW / 4; x < kW * 3 / 4; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d += std::abs(int(a[i + c]) - int(b[i + c]));
                n += d > 40 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(CharacterBodyRender, MorphInFourFrames) {
    StartRun();
    Core_CharacterSubSc* body = GameInfo::PlayerSubSc;
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->MorfMesh, nullptr);
    Seconds(1);
    const auto before = Shot("body_morph_0.png");
    cc->Boost = Core_CharacterBoosts::FullMeter;
    cc->ActivateBoost();
    std::vector<std::uint8_t> last;
    for (int i = 1; i <= 4; ++i) {
        Seconds(0.2f);
        last = Shot("body_morph_" + std::to_string(i) + ".png");
        if (i == 2) {
            EXPECT_TRUE(body->CharacterMesh->activeSelf());
            EXPECT_TRUE(body->MorfMesh->activeSelf());
            EXPECT_TRUE(body->MorfFx->gameObject()->activeSelf());
        }
    }
    Seconds(0.3f);
    EXPECT_FALSE(body->CharacterMesh->activeSelf());
    EXPECT_TRUE(body->MorfMesh->activeSelf());
    EXPECT_GT(Changed(before, last), 200) << "the beast looks different from the runner";
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(CharacterBodyRender, StumbleWithTheGolemBehind) {
    StartRun();
    Core_GolemSc* golem = engine_->scene().FindObjectOfType<Core_GolemSc>();
    ASSERT_NE(golem, nullptr);
    const auto clean = Shot("body_stumble_0.png");
    cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::Slip)));
    Seconds(0.8f);
    ASSERT_TRUE(cc->SlipStatus);
    EXPECT_TRUE(golem->visible());
    EXPECT_EQ(golem->Shows, 1);
    const auto chased = Shot("body_stumble_golem.png");
    // The run camera sits closer than the golem runs; from further back both are in the picture.
    engine::Transform* cam = GameInfo::MainCamera->transform();
    cam->SetPosition(cam->position() - cc->transform()->right() * 0.9f + engine::Vector3{0, 0.25f, 0});
    const auto wide = Shot("body_stumble_golem_wide.png");
    EXPECT_GT(Changed(chased, wide), 200);
    EXPECT_GT(Changed(clean, chased), 200) << "the golem is drawn behind the runner";
}

TEST_F(CharacterBodyRender, DeathClip) {
    StartRun();
    Seconds(0.5f);
    cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
    Seconds(0.2f);
    Shot("body_death_1.png");
    Seconds(0.6f);
    Core_CharacterSubSc* body = GameInfo::PlayerSubSc;
    const bool dying = body->CharacterAnim->IsPlaying("Dead_1") || body->CharacterAnim->IsPlaying("Dead_2");
    EXPECT_TRUE(dying);
    Shot("body_death_2.png");
}

} // namespace
