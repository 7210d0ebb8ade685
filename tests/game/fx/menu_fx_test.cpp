// The menu's effects: the soul pyramid's status, glow lines and gem pieces, and the altar light.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameInfo.h"
#include "game/fx/AltarFxSc.h"
#include "game/fx/MenuSoulParticleFx.h"
#include "game/fx/PiramidFx.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/GameSceneFixture.h"

// The status is the purse divided by the balance, with 0 for a zero balance instead of a division.
// It is not capped at 1: 9000 souls against 5000 give 1.8.
TEST(PiramidStatus, PursePerBalanceAndNothingWhenEitherIsZero) {
    EXPECT_EQ(PiramidFx::StatusOf(0, 5000), 0);
    EXPECT_EQ(PiramidFx::StatusOf(300, 0), 0);
    EXPECT_FLOAT_EQ(PiramidFx::StatusOf(2500, 5000), 0.5f);
    EXPECT_FLOAT_EQ(PiramidFx::StatusOf(9000, 5000), 1.8f);
}

TEST(PiramidStatus, GemPiecesAndLinesFollowTheirThresholds) {
    struct Case {
        float s;
        int pieces; // pieces shown, lowest first
        int lines;  // of eight
    } cases[] = {
        {0, 0, 0},     {0.13f, 0, 1}, {0.14f, 2, 2}, {0.52f, 2, 5},
        {0.53f, 4, 5}, {0.9f, 6, 8},  {0.99f, 6, 8}, {1.0f, 7, 8},
    };
    for (const Case& c : cases) {
        // The sums check how many are shown, not which ones.
        int pieces = 0, lines = 0;
        for (int i = 0; i < 7; ++i)
            pieces += PiramidFx::PieceShown(i, c.s);
        for (int i = 0; i < 8; ++i)
            lines += PiramidFx::LineShown(i, 8, c.s);
        EXPECT_EQ(pieces, c.pieces) << c.s;
        EXPECT_EQ(lines, c.lines) << c.s;
    }
    // Line 0 needs a status of at least 0.01: an empty purse lights nothing.
    EXPECT_FALSE(PiramidFx::LineShown(0, 8, 0.005f));
}

class MenuFxTest : public GameSceneFixture {};

TEST_F(MenuFxTest, PyramidShowsThePurseAndNothingWithoutABalance) {
    auto* pyramid = engine_->scene().FindObjectOfType<PiramidFx>();
    ASSERT_NE(pyramid, nullptr);
    ASSERT_EQ(pyramid->GemPieces.size(), 7u);
    ASSERT_FALSE(pyramid->GlowLines.empty());
    auto* ssc = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    ASSERT_NE(ssc, nullptr);
    // Half of whatever balance the scene holds gives a status of 0.5. By the table above that
    // shows two gem pieces, so index 1 is on and index 2 is off.
    ssc->Cur_Souls = pyramid->SoulsBalance / 2;
    Seconds(2);
    EXPECT_FLOAT_EQ(pyramid->Status, 0.5f);
    EXPECT_TRUE(pyramid->GlowLines[0]->gameObject()->activeSelf());
    EXPECT_GT(pyramid->LineLevel[0], 0.4f);
    EXPECT_TRUE(pyramid->GemPieces[1]->gameObject()->activeSelf());
    EXPECT_FALSE(pyramid->GemPieces[2]->gameObject()->activeSelf());

    pyramid->SoulsBalance = 0;
    // The status drops to 0, but the lines need time to fade before their objects are switched
    // off.
    Seconds(3);
    EXPECT_EQ(pyramid->Status, 0);
    for (auto* line : pyramid->GlowLines)
        EXPECT_FALSE(line->gameObject()->activeSelf());
    for (auto* piece : pyramid->GemPieces)
        EXPECT_FALSE(piece->gameObject()->activeSelf());
}

TEST_F(MenuFxTest, AltarLightBreathesInTheMenuFlashesOnAChangeAndGoesOutInARun) {
    auto* altar = engine_->scene().FindObjectOfType<AltarFxSc>();
    ASSERT_NE(altar, nullptr);
    ASSERT_EQ(altar->gameObject()->name, SceneNames::FxAltar);
    // Both start at the far end of the range, so the first sample replaces them. The 240 frames
    // are four seconds at 60 frames a second.
    float lo = 1, hi = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        lo = std::min(lo, altar->Level);
        hi = std::max(hi, altar->Level);
    }
    EXPECT_GE(lo, 0.09f);
    EXPECT_LE(hi, 0.31f);
    EXPECT_GT(hi - lo, 0.05f);
    EXPECT_TRUE(altar->Light->gameObject()->activeSelf());
    // The menu's swipe reaches it by message.
    altar->gameObject()->SendMessage("AnimateCharChange");
    // The flash is well up after 0.2 s and has returned to exactly 0 a second later.
    Seconds(0.2f);
    EXPECT_GT(altar->ChangeValue, 0.1f);
    Seconds(1);
    EXPECT_EQ(altar->ChangeValue, 0);
    StartRun();
    Seconds(3);
    EXPECT_FALSE(altar->Light->gameObject()->activeSelf());
}

TEST_F(MenuFxTest, MenuSoulFliesToItsTargetAndIsGoneAfterwards) {
    engine::GameObject* tpl = engine_->scene().LoadTemplate("Effects/MenuSoulParticle");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* go =
        engine::Object::Instantiate(tpl, engine::Vector3{1, 1, 1}, engine::Quaternion::identity());
    go->SetActive(true);
    const engine::Vector3 to{0, 0.25f, 0};
    // A message carries one argument, so the start and the target travel together as a pair.
    go->SendMessage("StartParticle", std::pair<engine::Vector3, engine::Vector3>{{1, 1, 1}, to});
    auto* p = go->GetComponent<MenuSoulParticleFx>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Flying);
    Seconds(0.7f);
    EXPECT_FALSE(p->Flying);
    EXPECT_LT((go->transform()->position() - to).magnitude(), 0.02f);
    // The reference is taken while the object still exists and turns false once it is destroyed,
    // which the plain pointer could not show.
    engine::Ref<engine::GameObject> ref = go;
    Seconds(3.2f);
    EXPECT_FALSE(ref);
}
