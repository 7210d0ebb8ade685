// The resurrection screen as the game scene lays it out: its plates, texts and notes are wired to
// what is drawn, face the HUD camera, and its buttons are pressed where their plates are shown.
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/bot/InputFeed.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/death/TriggerType.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/localization/LocalizationController.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/progression/SavePreset.h"
#include "game/services/Notification.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {

// Tests here take the screen as the game scene has wired it and do not put its parts in place
// themselves. SetUp finds the HUD camera, through which the positions of texts and buttons are
// judged, and Die opens the screen without waiting for a frame.
class ResurrectionScene : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A fatal failure in the base SetUp only ends that function; without this check the search
        // for the camera would go on in a scene that may not be there.
        if (HasFatalFailure()) return;
        camera = GameObject::Find(SceneNames::GuiCamera)->GetComponent<engine::Camera>();
    }
    void Die() {
        cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
        ASSERT_TRUE(screen->MenuActive);
    }
    // Gives null when the object, its renderer or its material is missing, so a comparison with a
    // plate's material then fails instead of crashing. Inactive objects are searched too, since
    // the plates may be inactive while the screen is closed. The pointer is only for comparing; it
    // carries no ownership.
    engine::Material* MaterialOf(const char* object) {
        GameObject* go = GameObject::FindIncludingInactive(object);
        auto* r = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
        return r ? r->sharedMaterial().get() : nullptr;
    }
    // The text's upright, readable side is towards the camera.
    void ExpectFacingTheCamera(const engine::Transform* t, const std::string& what) {
        // Rotations within half a degree of each other leave no room for a text that is mirrored
        // or upside down.
        EXPECT_LT(engine::Quaternion::Angle(t->rotation(), camera->transform()->rotation()), 0.5f) << what;
        // Viewport x and y run from 0 to 1 across the picture, and z above 0 means in front of the
        // camera.
        const engine::Vector3 v = camera->WorldToViewportPoint(t->position());
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) << what << " is in view";
    }

    engine::Camera* camera = nullptr;
};

TEST_F(ResurrectionScene, AtSceneStartThePlatesDrawnAreTheFadedOnesClearAndInTheirQueues) {
    // Two nulls would compare equal below, so the pointers are checked first.
    ASSERT_NE(screen->backPlateMat, nullptr);
    ASSERT_NE(screen->SubMat, nullptr);
    EXPECT_EQ(MaterialOf("BackPlate"), screen->backPlateMat.get()) << "the fade must reach the drawn plate";
    EXPECT_EQ(MaterialOf("SubPlate"), screen->SubMat.get());
    EXPECT_EQ(screen->backPlateMat->renderQueue(), 2998);
    EXPECT_EQ(screen->SubMat->renderQueue(), 2997);
    EXPECT_EQ(screen->backPlateMat->GetFloat("_Blend"), 0);
    EXPECT_EQ(screen->SubMat->GetFloat("_Blend"), 0);
    ASSERT_FALSE(screen->AnimatedTextMesh.empty());
    for (const engine::TextMesh* t : screen->AnimatedTextMesh) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->color.a, 0) << t->gameObject()->name;
    }
    ASSERT_EQ(screen->btnEl.size(), 4u);
    for (const engine::Transform* t : screen->btnEl)
        EXPECT_NE(t, nullptr);
    ASSERT_EQ(screen->PriceText.size(), 2u);
    ASSERT_EQ(screen->note_headerText.size(), 2u);
    EXPECT_NE(screen->timerTm, nullptr);
    EXPECT_GT(screen->btnAnim_C.length(), 1);
    EXPECT_GT(screen->btnAnim_A.length(), 1);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(ResurrectionScene, OpenScreenFacesTheHudCameraAndItsPlatesArePressedWhereTheyAreDrawn) {
    sc->SST->Cur_Gems.SetValue(3);
    StartRun();
    Core_ObjectiveTrackerSc* ot = screen->OT;
    ASSERT_NE(ot, nullptr);
    const float progress[] = {0.6f, 0.1f, 0.7f};
    for (int i = 0; i < 3; ++i) {
        auto task = ot->GetCurrentObjective(i);
        // Progress is the counter divided by the limit, so the limit has to be above 0; each task
        // keeps the scene's own limit and gets a matching counter, such as 0.6 of it.
        ASSERT_TRUE(task && task->limmit > 0) << i;
        task->counter = progress[i] * task->limmit;
    }
    Die();
    // A second and a half is enough for the plates, the slide-in and the notes to reach their
    // final look.
    Frames(90);
    EXPECT_EQ(screen->backPlateMat->GetFloat("_Blend"), 1);
    EXPECT_EQ(screen->SubMat->GetFloat("_Blend"), 1);
    EXPECT_EQ(screen->timerTm->text, "8");
    ExpectFacingTheCamera(screen->timerTm->transform(), "the countdown");
    EXPECT_EQ(screen->PriceText[0]->text, "1");
    ExpectFacingTheCamera(screen->PriceText[0]->transform(), "the price");

    ASSERT_EQ(screen->totalNotes.size(), 2u);
    for (const AlmostThereNote& n : screen->totalNotes) {
        ASSERT_NE(n.anim_text, nullptr);
        EXPECT_FALSE(n.anim_text->text.empty());
        EXPECT_EQ(n.anim_text->color.a, 1);
        ExpectFacingTheCamera(n.Trans->transform(), n.Descr);
    }
    // Viewport y grows upwards, so lower on the picture means a smaller y.
    EXPECT_LT(camera->WorldToViewportPoint(screen->totalNotes[1].Trans->transform()->position()).y,
              camera->WorldToViewportPoint(screen->totalNotes[0].Trans->transform()->position()).y)
        << "the second note is below the first";
    ExpectFacingTheCamera(screen->note_headerText[0]->transform(), "the notes' header");

    // A finger on the gem button's plate, where the slide-in left it.
    const engine::Vector3 s = camera->WorldToScreenPoint(screen->btnEl[1]->position());
    // Down and up come in separate frames, so the screen sees a finger land and then lift; the two
    // frames after that let the press close it.
    feed.TouchDown(0, {s.x, s.y});
    Frames(1);
    feed.TouchUp(0, {s.x, s.y});
    Frames(2);
    EXPECT_FALSE(screen->MenuActive);
    EXPECT_EQ(sc->SST->Ressurections, 1);
    EXPECT_TRUE(screen->totalNotes.empty());
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

} // namespace
