/*
 * Fills the score panel in two stages. SetScores looks up the session, level and boost components,
 * pins the side elements to the screen edges, writes the texts that stay fixed and restarts Anim;
 * Update then recomputes the counting numbers from Anim each frame. Until SetScores has found SC,
 * Update only advances Anim, so SetScores has to run before any number is written.
 */
#include "game/menu/Menu_ScoreIndiSc.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/MainTask.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/ObjectiveLine.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

using engine::Mathf;

REGISTER_COMPONENT(Menu_ScoreIndiSc);

void Menu_ScoreIndiSc::Describe(engine::TypeBuilder& t) {
    t.Field("TextRef", &Menu_ScoreIndiSc::TextRef);
    t.Field("ObjectiveDisplay", &Menu_ScoreIndiSc::ObjectiveDisplay);
    t.Field("multiText", &Menu_ScoreIndiSc::multiText);
    t.Field("sideElements", &Menu_ScoreIndiSc::sideElements);
}

void Menu_ScoreIndiSc::Awake() {
    for (engine::TextMesh* t : TextRef)
        if (t && t->font) t->font = LocalizationController::GetLocalFont(t->font);
}

void Menu_ScoreIndiSc::SetScores() {
    SC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    LC = engine::GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl);
    BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    mCamera = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
    if (mCamera && sideElements.size() >= 2) {
        // The viewport z is the panel's distance from the camera; feeding it back into
        // ViewportToWorldPoint gives the screen edge at the panel's own depth.
        const float depth = mCamera->WorldToViewportPoint(transform()->position()).z;
        for (int i = 0; i < 2; ++i) {
            engine::Transform* el = sideElements[(std::size_t)i];
            if (!el) continue;
            engine::Vector3 p = el->position();
            // Viewport x runs from 0 at the left edge to 1 at the right, so i itself picks the
            // edge; the element then sits 0.11 world units inside it.
            p.x = mCamera->ViewportToWorldPoint(engine::Vector3{(float)i, 0.5f, depth}).x +
                  (i == 0 ? 0.11f : -0.11f);
            el->SetPosition(p);
            // Read after SetPosition, because the limit is in local space while the edge was found
            // in world space. A left element that lands at -0.20 goes out to -0.26.
            engine::Vector3 l = el->localPosition();
            // Kept off the panel's middle on a very narrow screen.
            if (i == 0 && l.x > -0.26f) l.x = -0.26f;
            if (i == 1 && l.x < 0.26f) l.x = 0.26f;
            el->SetLocalPosition(l);
        }
    }
    Anim = 0;
    if (multiText && BD) multiText->text = "x" + std::to_string(BD->GetMultiplierData().GetLevel(1));
    // Without a level control the heading falls back to level 1, and the objectives below are
    // skipped.
    const int level = LC ? LC->PlayerLevel() : 1;
    const std::string heading = LocalizationController::GetStr("LEVEL_ID") + " " + std::to_string(level) +
                                " " + LocalizationController::GetStr("PROGRESS_ID") + ":";
    for (std::size_t i : {std::size_t{3}, std::size_t{4}})
        if (i < TextRef.size() && TextRef[i]) TextRef[i]->text = heading;
    if (!LC || !SC) return;
    const auto challenge = LC->GetLevelData(level + 1).LevelChallange;
    if (!challenge) return;
    for (std::size_t i = 0; i < challenge->tasks.size() && i < ObjectiveDisplay.size(); ++i) {
        const auto& task = challenge->tasks[i];
        if (!task || !ObjectiveDisplay[i]) continue;
        // A task past the end of startedObjectives counts as started from 0.
        ObjectiveLine line{task->GetMessage(), task->counter, task->limmit, (int)i,
                           i < SC->startedObjectives.size() ? SC->startedObjectives[i] : 0.0f};
        ObjectiveLine::Show(ObjectiveDisplay[i], line);
    }
}

void Menu_ScoreIndiSc::Update() {
    Anim += 0.5f * engine::Time::deltaTime();
    if (!SC) return;
    const float a = Mathf::Clamp01(Anim);
    if (TextRef.size() > 0 && TextRef[0])
        TextRef[0]->text = engine::ToString((double)(a * (double)SC->lastSession_Score), "n0");
    // Rounding up shows the first soul early: with 3 souls, a = 0.1 gives 0.3 and shows 1, and a =
    // 1 gives exactly 3.
    if (TextRef.size() > 1 && TextRef[1])
        TextRef[1]->text = std::to_string((int)std::ceil(a * (double)SC->lastSession_Souls));
    if (TextRef.size() > 2 && TextRef[2])
        TextRef[2]->text = engine::ToString((double)(a * SC->lastSession_Distance), "n0") + " " +
                           LocalizationController::GetStr("M_ID");
}
