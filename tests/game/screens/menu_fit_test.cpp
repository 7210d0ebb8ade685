// Fitting the menu to the window: at portrait, square and landscape shapes (and a tall phone, and
// a notch) every menu button lies whole inside the part of the window the menu camera draws.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/screens/Menu_ScaleSc.h"
#include "game/screens/SafeArea.h"
#include "game/utils/SceneNames.h"
#include "tests/support/GameSceneFixture.h"

class MenuFitTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        fit = engine::GameObject::FindComponent<Menu_ScaleSc>(SceneNames::MenuCamera);
        ASSERT_NE(fit, nullptr);
        cam = fit->menuCamera;
        ASSERT_NE(cam, nullptr);
        Seconds(1); // the menu has slid in
    }
    void TearDown() override {
        engine::Screen::info() = engine::ScreenInfo{};
        GameSceneFixture::TearDown();
    }
    void Resize(int w, int h, engine::Rect safe = {}) {
        engine::Screen::info().width = w;
        engine::Screen::info().height = h;
        engine::Screen::info().safeArea = safe;
        Seconds(1.2f); // the safe area notices, the menu refits and its groups settle
    }
    // Every shown button of the menu, whole inside the safe rectangle (pixels).
    void ExpectButtonsInside(const engine::Rect& r, const std::string& shape) {
        int seen = 0;
        for (Menu_BtnSc* b : GameInfo::MainMenu->GetComponentsInChildren<Menu_BtnSc>()) {
            const auto* box = b->GetComponent<engine::BoxCollider>();
            if (!box || !b->gameObject()->activeInHierarchy()) continue;
            ++seen;
            for (float sx : {-0.5f, 0.5f})
                for (float sy : {-0.5f, 0.5f}) {
                    const engine::Vector3 corner =
                        b->transform()->TransformPoint({box->size().x * sx, box->size().y * sy, 0});
                    const engine::Vector3 s = cam->WorldToScreenPoint(corner);
                    EXPECT_GE(s.x, r.x - 0.5f) << shape << " " << b->gameObject()->name;
                    EXPECT_LE(s.x, r.x + r.width + 0.5f) << shape << " " << b->gameObject()->name;
                    EXPECT_GE(s.y, r.y - 0.5f) << shape << " " << b->gameObject()->name;
                    EXPECT_LE(s.y, r.y + r.height + 0.5f) << shape << " " << b->gameObject()->name;
                }
        }
        EXPECT_GE(seen, 10) << shape;
    }
    float ScreenX(const char* name) {
        return cam->WorldToScreenPoint(engine::GameObject::Find(name)->transform()->position()).x;
    }
    Menu_ScaleSc* fit = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(MenuFitTest, MenuIsWholeInPortraitSquareLandscapeAndATallPhone) {
    struct Shape {
        int w, h;
        float layoutScale;
    };
    for (const Shape& s : {Shape{540, 960, 1}, Shape{960, 960, 1}, Shape{1280, 720, 1}, Shape{1920, 1080, 1},
                           Shape{450, 975, (450.0f / 975) / (9.0f / 16)}}) {
        const std::string shape = std::to_string(s.w) + "x" + std::to_string(s.h);
        Resize(s.w, s.h);
        EXPECT_NEAR(fit->LayoutScale(), s.layoutScale, 1e-4f) << shape;
        EXPECT_EQ(cam->pixelWidth(), s.w) << shape;
        ExpectButtonsInside({0, 0, (float)s.w, (float)s.h}, shape);
        // The character arrows keep their distance to the window's sides.
        const float left = ScreenX("Btn_1"), right = ScreenX("Btn_2");
        EXPECT_NEAR(left, s.w - right, 1.0f) << shape;
        EXPECT_LT(left, s.w * 0.12f) << shape;
    }
}

TEST_F(MenuFitTest, SubMenuPanelNarrowsOnlyOnScreensTallerThanSixteenByNine) {
    for (auto [w, h, x] :
         {std::tuple{540, 960, 1.0f}, {500, 1000, 0.8889f}, {1280, 720, 1.0f}, {960, 960, 1.0f}}) {
        Resize(w, h);
        EXPECT_NEAR(fit->SliderScaleX(), x, 1e-3f) << w << "x" << h;
        EXPECT_NEAR(fit->AnchorElements3[0]->localScale().x, fit->startSliderScale * x, 1e-4f)
            << w << "x" << h;
    }
}

TEST_F(MenuFitTest, MenuKeepsOutOfANotch) {
    // A phone with a notch at the top and a rounded bottom: the menu draws below and above them.
    const engine::Rect safe{0, 60, 540, 840};
    Resize(540, 960, safe);
    EXPECT_NEAR(cam->rect.y, 60.0f / 960, 1e-5f);
    EXPECT_NEAR(cam->rect.height, 840.0f / 960, 1e-5f);
    ExpectButtonsInside(safe, "notch");

    // Without conforming along y the whole height is used again.
    auto* area = engine::GameObject::FindComponent<SafeArea>(SceneNames::MenuCamera);
    area->ConformY = false;
    Seconds(0.5f);
    EXPECT_NEAR(cam->rect.height, 1.0f, 1e-5f);
}
