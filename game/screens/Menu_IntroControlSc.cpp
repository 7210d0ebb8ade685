/*
 * Plays the intro as one coroutine, StartIntro, which owns the clock: each frame it advances t_
 * and poses the pictures and the caption for that time, then it fades the backdrop, saves the seen
 * flag and cleans up. Update only turns a press of the button into `skip`, which the coroutine
 * reads on a later frame. GameInfo::BtnBlock and playing_ are both held until the fade has ended,
 * and playing_ keeps a second StartIntro out meanwhile.
 */
#include "game/screens/Menu_IntroControlSc.h"

#include <algorithm>

#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/screens/FrameAnimation.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_IntroControlSc);

namespace {
// The caption changes from the story's opening to its call to run at this second.
constexpr float SecondCaptionAt = 10;
// The last picture's own time, and what is left after a skip.
constexpr float LastPictureSeconds = 6;
constexpr float AfterSkip = 1;
// A guard for misplaced anchors: the root never grows past this many steps.
constexpr int MaxFitSteps = 2000;
} // namespace

void Menu_IntroControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("Root", &Menu_IntroControlSc::Root);
    t.Field("Cam", &Menu_IntroControlSc::Cam);
    t.Field("IntroAnim", &Menu_IntroControlSc::IntroAnim);
    t.Field("TextDisp", &Menu_IntroControlSc::TextDisp);
    t.Field("TextAnimPosX", &Menu_IntroControlSc::TextAnimPosX);
    t.Field("TextAnimBlend", &Menu_IntroControlSc::TextAnimBlend);
    t.Field("skipBtn", &Menu_IntroControlSc::skipBtn);
    t.Field("scaleAnchors", &Menu_IntroControlSc::scaleAnchors);
    t.Field("Distance", &Menu_IntroControlSc::Distance);
    t.Method("SkipIntro", &Menu_IntroControlSc::SkipIntro);
    t.Method("StartIntro", &Menu_IntroControlSc::StartIntro);
    t.Method("Clean", &Menu_IntroControlSc::Clean);
}

void Menu_IntroControlSc::Awake() {
    if (!Cam) Cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
    if (Root)
        if (engine::Transform* plate = Root->transform()->Find("BackPlate"))
            BackPlate = plate->gameObject()->GetComponent<engine::MeshRenderer>();
}

void Menu_IntroControlSc::Update() {
    if (playing_ && skipBtn && skipBtn->Active) {
        // Cleared here so that one press makes one skip.
        skipBtn->Active = false;
        SkipIntro();
    }
}

// The fourth picture, or the last one when there are fewer, sets the length: a StartTime of 12
// gives 12 + 6 = 18. Pictures after the fourth do not extend it, and an empty list gives 6.
float Menu_IntroControlSc::TotalTime() const {
    const std::size_t last = std::min<std::size_t>(3, IntroAnim.empty() ? 0 : IntroAnim.size() - 1);
    const float start = last < IntroAnim.size() && IntroAnim[last] ? IntroAnim[last]->StartTime : 0;
    return start + LastPictureSeconds;
}

void Menu_IntroControlSc::Place() {
    if (!Cam) return;
    transform()->SetPositionAndRotation(Cam->position() + Cam->forward() * Distance, Cam->rotation());
}

void Menu_IntroControlSc::FitRoot() {
    if (!Cam || !Root || scaleAnchors.size() < 2 || !scaleAnchors[0] || !scaleAnchors[1]) return;
    engine::Transform* root = Root->transform();
    // The anchors are measured again before each step, so growth stops at the first scale where
    // either has reached its edge. An anchor that starts outside leaves the scale as it is, since
    // the root is never shrunk. The cap limits the growth to 2000 * 0.01 = 20.
    for (int step = 0; step < MaxFitSteps; ++step) {
        const bool topInside = Cam->WorldToViewportPoint(scaleAnchors[0]->position()).y < 1;
        const bool leftInside = Cam->WorldToViewportPoint(scaleAnchors[1]->position()).x > 0;
        if (!topInside || !leftInside) break;
        const float s = root->localScale().x + 0.01f;
        root->SetLocalScale({s, s, s});
    }
}

engine::Routine Menu_IntroControlSc::StartIntro() {
    if (playing_) co_return;
    if (!Root) {
        // Nothing to show: the intro counts as seen.
        SavedKeys::Write(SavedKeys::IntroSuperDone, 1);
        engine::Preferences::Instance().Save();
        Clean();
        co_return;
    }
    playing_ = true;
    t_ = 0;
    GameInfo::BtnBlock = true;
    // Has to come before FitRoot, which reads where the anchors fall in the camera's view.
    Place();
    Root->SetActive(true);
    for (FrameAnimation* f : IntroAnim)
        if (f) f->TakeMaterial();
    FitRoot();
    const float total = TotalTime();
    engine::TextMesh* caption = TextDisp ? TextDisp->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    // Read once before the loop overwrites it, so each frame scales the laid-out alpha and not the
    // previous frame's result.
    const float captionAlpha = caption ? caption->color.a : 1;
    const std::string first = LocalizationController::GetStr("INTRO_MESS_2");
    const std::string second = LocalizationController::GetStr("INTRO_MESS_1");

    while (t_ <= total) {
        // The clock moves before it is applied, so the last pass poses everything at a time just
        // past the total.
        t_ += engine::Time::deltaTime();
        if (skip) {
            skip = false;
            // The max only ever jumps ahead: with a total of 18, a skip at 5 moves to 17, while
            // one at 17.5 stays there.
            t_ = std::max(t_, total - AfterSkip);
            if (skipBtn) skipBtn->gameObject()->SetActive(false);
        }
        for (FrameAnimation* f : IntroAnim)
            if (f) f->Apply(t_);
        if (TextDisp) {
            engine::Vector3 p = TextDisp->localPosition();
            p.x = TextAnimPosX.Evaluate(t_);
            TextDisp->SetLocalPosition(p);
        }
        if (caption) {
            caption->color.a = captionAlpha * TextAnimBlend.Evaluate(t_);
            caption->text = t_ > SecondCaptionAt ? second : first;
        }
        co_await engine::NextFrame();
    }

    // The black backdrop clears and the menu shows through.
    static const int blend = engine::Shader::PropertyToID("_Blend");
    std::shared_ptr<engine::Material> plate = BackPlate ? BackPlate->material() : nullptr;
    float a = 1;
    while (a > 0) {
        a -= 0.8f * engine::Time::deltaTime();
        // The last step takes `a` below 0, and the clamp makes the blend end at exactly 0. The
        // fade lasts 1 / 0.8 = 1.25 seconds.
        if (plate) plate->SetFloat(blend, 20 * std::max(a, 0.0f));
        co_await engine::NextFrame();
    }
    GameInfo::BtnBlock = false;
    playing_ = false;
    // At once and on disk: a crash after this point must not show the intro again.
    SavedKeys::Write(SavedKeys::IntroSuperDone, 1);
    engine::Preferences::Instance().Save();
    // Kept last, because it destroys the object this coroutine runs for.
    Clean();
}

void Menu_IntroControlSc::Clean() {
    if (Root) {
        Root->SetActive(false);
        engine::Object::Destroy(Root);
        Root = nullptr;
    }
    engine::Object::Destroy(gameObject());
}
