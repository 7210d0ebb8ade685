/*
 * Drives the pause of a run from polled input. While a session is in progress, Update refreshes
 * missing references, lets UpdateButtons turn button flags, keys and the lost-focus flag into
 * calls that open or close the screen, and then lets UpdateTime move GameInfo::TimeFlow. The two
 * halves meet in PouseTimeSwitch: whoever opens or closes something sets it, and UpdateTime eases
 * the flow towards 0 or 1 accordingly. Resuming is a routine, so the screen can be closed while
 * time still stands.
 */
#include "game/pause/TempPauseBtn.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/settings/Settings.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

#include <algorithm>
#include <cmath>
#include <string>

REGISTER_COMPONENT(TempPauseBtn);

// Registers what is set from outside and what is reachable by name. Run state such as
// PouseTimeSwitch, confirmation and Cam is left out; Tutorial is listed, but FindReferences also
// looks it up when it is null.
void TempPauseBtn::Describe(engine::TypeBuilder& t) {
    t.Field("pauseBtn", &TempPauseBtn::pauseBtn);
    t.Field("resBtn", &TempPauseBtn::resBtn);
    t.Field("menuBtn", &TempPauseBtn::menuBtn);
    t.Field("ConfPop", &TempPauseBtn::ConfPop);
    t.Field("ConfBtns", &TempPauseBtn::ConfBtns);
    t.Field("skipPopUp", &TempPauseBtn::skipPopUp);
    t.Field("Menu_BackPlate", &TempPauseBtn::Menu_BackPlate);
    t.Field("SourceScale", &TempPauseBtn::SourceScale);
    t.Field("MenuElements", &TempPauseBtn::MenuElements);
    t.Field("ObjectiveDisplay", &TempPauseBtn::ObjectiveDisplay);
    t.Field("sideElements", &TempPauseBtn::sideElements);
    t.Field("MorphGO", &TempPauseBtn::MorphGO);
    t.Field("MorphBtn", &TempPauseBtn::MorphBtn);
    t.Field("TutAnims", &TempPauseBtn::TutAnims);
    t.Field("Tutorial", &TempPauseBtn::Tutorial);
    t.Method("IniPauseMenu", &TempPauseBtn::IniPauseMenu);
    t.Method("ReOpenChallange", &TempPauseBtn::ReOpenChallange);
    t.Method("EndRewardedCallback", &TempPauseBtn::EndRewardedCallback);
    t.Method("IniTutMorphSplash", &TempPauseBtn::IniTutMorphSplash);
    t.Method("DeactivateTutMorphSplash", &TempPauseBtn::DeactivateTutMorphSplash);
}

namespace {
// Accepts null, so callers need not check optional objects, and skips SetActive when the object's
// own state already matches.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
// Switches the whole object that carries the behaviour, not just the behaviour.
void Show(engine::Behaviour* b, bool on) {
    if (b) Show(b->gameObject(), on);
}
bool Pressed(Menu_BtnSc* b) {
    return b && b->Active;
}
// Drops a press once it is handled, so a flag left up does not trigger the same action again next
// frame.
void Clear(Menu_BtnSc* b) {
    if (b) b->Active = false;
}
} // namespace

// Runs every frame of a session and on each opening of the screen. Only null pointers are filled,
// so references that are already set stay as they are.
void TempPauseBtn::FindReferences() {
    if (!CC)
        CC = engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (!Cam) Cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::GuiCamera);
    // Second try for a GUI camera that the first lookup did not find, this time counting inactive
    // objects.
    if (!Cam)
        if (engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::GuiCamera))
            Cam = go->GetComponent<engine::Camera>();
    if (engine::GameObject* sc = engine::GameObject::Find(SceneNames::SceneControl)) {
        if (!SC) SC = sc->GetComponent<Core_SceneControlSc>();
        if (!SS) SS = sc->GetComponent<Core_SesStatControlSc>();
        if (!LC) LC = sc->GetComponent<Core_LevelControlSc>();
    }
    if (!Tutorial)
        Tutorial = engine::GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
}

void TempPauseBtn::Awake() {
    // The HUD's buttons that come from templates cannot name the scene's camera: they pick through
    // the HUD camera.
    engine::Camera* cam = nullptr;
    if (engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::GuiCamera))
        cam = go->GetComponent<engine::Camera>();
    if (cam)
        for (Menu_BtnSc* b : GetComponentsInChildren<Menu_BtnSc>(true))
            if (!b->OverrideCam) b->OverrideCam = cam;
}

void TempPauseBtn::Start() {
    StartRoutine(StartUp());
}

// FindReferences has to come before ScalePauseWindow, which does nothing while Cam is null.
engine::Routine TempPauseBtn::StartUp() {
    FindReferences();
    Show(ConfPop, false);
    co_await engine::WaitForSeconds(1);
    ScalePauseWindow();
}

// Sizes the back plate to the camera's view. With an orthographic size of 5 and a source scale x
// of 0.2, the plate gets scale 1 on all axes, and its local y is the source's y times 5. The
// inputs come from SourceScale, not from the plate, so as long as these are two transforms a
// second call does not scale twice.
void TempPauseBtn::ScalePauseWindow() {
    if (!Cam || !Menu_BackPlate || !SourceScale) return;
    // A perspective camera has no orthographic size: the half height of its view one unit ahead
    // stands in for it, so the same settings fit either kind.
    const float size = Cam->orthographic ? Cam->orthographicSize
                                         : std::tan(Cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float s = SourceScale->localScale().x * size;
    Menu_BackPlate->SetLocalScale({s, s, s});
    engine::Vector3 p = Menu_BackPlate->localPosition();
    p.y = SourceScale->localPosition().y * size;
    Menu_BackPlate->SetLocalPosition(p);
}

void TempPauseBtn::OnApplicationFocus(bool focus) {
    // Only a run pauses: a focus lost in the menu must not pause the next run at its start.
    if (!focus && GameInfo::SessionInProgress) pauseAfterFocusLost = true;
}

// Raises the same flag as a lost focus; the screen itself is opened by the next UpdateButtons.
void TempPauseBtn::OnApplicationPause(bool paused) {
    if (paused && GameInfo::SessionInProgress) pauseAfterFocusLost = true;
}

// Also false while CC is not found, which keeps both the pause and the quit question closed.
bool TempPauseBtn::RunnerAlive() const {
    return CC && !CC->Dead;
}

bool TempPauseBtn::TutorialRunning() const {
    return Tutorial && Tutorial->TutorialActive;
}

void TempPauseBtn::Update() {
    if (!GameInfo::SessionInProgress) return;
    FindReferences();
    UpdateButtons();
    UpdateTime();
}

// One Escape press must do one thing. The first press pauses, as the pause button is showing; that
// hides the button, so the next press falls through to the quit question. While the question is
// open, Escape and the pause key are ignored.
void TempPauseBtn::UpdateButtons() {
    const bool escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // The player's pause key (P unless remapped) pauses like the button and resumes like "resume".
    const bool pauseKey = engine::Input::GetKeyDown(Settings::Key(SettingId::KeyPause));
    bool skipToMorph = false;
    if (confirmation) {
        // A list that is too short gives null, which Pressed treats as not pressed.
        Menu_BtnPopSc* yes = ConfBtns.size() > 0 ? ConfBtns[0] : nullptr;
        Menu_BtnPopSc* no = ConfBtns.size() > 1 ? ConfBtns[1] : nullptr;
        if (Pressed(yes)) {
            Clear(yes);
            confirmation = false;
            GameInfo::BtnBlock = false;
            Show(ConfPop, false);
            // The fast release restores full time flow at once, with no delay and no ramp, before
            // the session is ended.
            StartRoutine(PauseRelease(true));
            if (Menu_GuiRessurectSc* res =
                    engine::GameObject::FindComponent<Menu_GuiRessurectSc>(SceneNames::GuiRessurectWindow))
                res->DeactivateGui();
            if (SC) SC->DeactivateSession(true);
        } else if (Pressed(no)) {
            Clear(no);
            Show(ConfPop, false);
            confirmation = false;
            GameInfo::BtnBlock = false;
        }
        // Still true only if neither answer came, so an open question blocks pausing, quitting and
        // resuming below but not the morph button.
        skipToMorph = confirmation;
    }
    if (!skipToMorph) {
        const bool pauseShown = pauseBtn && pauseBtn->gameObject()->activeInHierarchy();
        // The pause button's visibility tells whether the run can be paused now; with the pause
        // screen or the morph splash up it is hidden, and none of the four triggers counts.
        if (pauseShown && RunnerAlive() && (Pressed(pauseBtn) || pauseAfterFocusLost || escape || pauseKey)) {
            Clear(pauseBtn);
            IniPauseMenu();
            // Marks that this frame's input was used to pause, so the same Escape does not also
            // open the quit question and the same pause key does not resume.
            clickSwitch = true;
        }
        if ((Pressed(menuBtn) || escape) && !clickSwitch && RunnerAlive() && GameInfo::SessionInProgress) {
            Clear(menuBtn);
            Show(skipPopUp, false);
            GameInfo::BtnBlock = true;
            Show(ConfPop, true);
            confirmation = true;
        }
        // The key resumes only while the resume button is visible. The confirmation test covers
        // the question having been opened just above in this same frame.
        if (Pressed(resBtn) || (pauseKey && !clickSwitch && !confirmation && resBtn &&
                                resBtn->gameObject()->activeInHierarchy())) {
            Clear(resBtn);
            PauseRelease();
        }
    }
    if (MorphSplashActive && Pressed(MorphBtn)) {
        Clear(MorphBtn);
        DeactivateTutMorphSplash();
    }
    // Both flags last one pass. A focus loss that could not pause now, for instance because the
    // screen is already open, is dropped instead of pausing later.
    clickSwitch = false;
    pauseAfterFocusLost = false;
}

// Eases TimeFlow each frame, with the step clamped so that a long frame cannot overshoot the
// target.
void TempPauseBtn::UpdateTime() {
    float& flow = GameInfo::TimeFlow;
    const float dt = engine::Time::deltaTime();
    if (PouseTimeSwitch) {
        if (flow > 1e-5f) {
            // With dt 0.02 the factor is 0.4, so a flow of 1 becomes 0.6. From dt 0.05 on the
            // factor is 1 and time stops in one frame. Below 0.1 the flow snaps to 0, since the
            // easing alone would only approach it.
            flow -= flow * std::clamp(20 * dt, 0.0f, 1.0f);
            if (flow < 0.1f) flow = 0;
        }
    } else {
        // Lifting 0 to 0.1 starts the ramp even in a frame where dt is 0. With dt 0.02 the flow
        // then goes from 0.1 to 0.136; above 0.9 it snaps to 1 and stays there.
        flow = std::max(flow, 0.1f);
        if (flow > 0.9f) flow = 1;
        flow += (1 - flow) * std::clamp(2 * dt, 0.0f, 1.0f);
    }
    TimeScale = flow;
}

// Opens the screen and asks for time to stop; the flow itself falls in UpdateTime over the next
// frames.
void TempPauseBtn::IniPauseMenu() {
    IsActive = true;
    Show(skipPopUp, false);
    if (Menu_BackPlate) Show(Menu_BackPlate->gameObject(), true);
    ApplayMenuData();
    PouseTimeSwitch = true;
    Show(resBtn, true);
    Show(menuBtn, true);
    Show(pauseBtn, false);
    // Tells a release that is still waiting out its delay to leave time stopped.
    PuseReleaseCancel = true;
    Show(ConfPop, false);
    if (TutorialRunning()) Show(TutAnims, false);
}

void TempPauseBtn::DeactivatePauseMenu() {
    IsActive = true;
    if (Menu_BackPlate) Show(Menu_BackPlate->gameObject(), false);
    Show(resBtn, false);
    Show(menuBtn, false);
    Show(pauseBtn, true);
    if (TutorialRunning()) Show(TutAnims, true);
}

// Closes the screen first and frees time afterwards. The pause button is back during the delay, so
// the player can pause again before time has moved.
engine::Routine TempPauseBtn::PauseRelease(bool fast) {
    Show(skipPopUp, false);
    PuseReleaseCancel = false;
    DeactivatePauseMenu();
    if (fast) {
        GameInfo::TimeFlow = 1;
        PouseTimeSwitch = false;
        co_return;
    }
    // Real time: the game clock stands still while paused.
    const float from = engine::Time::unscaledTime();
    while (engine::Time::unscaledTime() - from < ReleaseDelay)
        co_await engine::NextFrame();
    if (PuseReleaseCancel) co_return; // the screen was opened again meanwhile
    PouseTimeSwitch = false;
}

// Stops time through the same switch as the pause screen but leaves the back plate alone. Hiding
// the pause button also keeps Escape and the pause key from opening the pause screen over the
// splash.
void TempPauseBtn::IniTutMorphSplash() {
    Show(MorphGO, true);
    PouseTimeSwitch = true;
    MorphSplashActive = true;
    Show(pauseBtn, false);
    if (TutorialRunning()) Show(TutAnims, false);
}

// Unlike PauseRelease there is no delay: UpdateTime starts the ramp as soon as it next runs.
void TempPauseBtn::DeactivateTutMorphSplash() {
    Show(MorphGO, false);
    PouseTimeSwitch = false;
    MorphSplashActive = false;
    Show(pauseBtn, true);
    if (TutorialRunning()) Show(TutAnims, true);
}

void TempPauseBtn::EndRewardedCallback() {
    if (!mMenu) mMenu = engine::GameObject::Find(SceneNames::MenuControl);
    if (IsActive)
        ReOpenChallange();
    else if (mMenu)
        mMenu->SendMessage("ReOpenChallange");
    // TimeScale holds the flow of the last UpdateTime. A falling flow under 0.1 has been snapped
    // to 0 there, so this test means that time is stopped.
    if (TimeScale < 0.1f) IniPauseMenu();
}

void TempPauseBtn::ApplayMenuData() {
    FindReferences();
    // Skips slots that are missing or null, so a screen with fewer texts still works.
    auto set = [this](std::size_t i, const std::string& text) {
        if (i < MenuElements.size() && MenuElements[i]) MenuElements[i]->text = text;
    };
    if (SS) {
        set(0, std::to_string(SS->ScoreSum.GetValue()));
        set(1, std::to_string(SS->Souls.GetValue()));
        set(2, std::to_string(static_cast<long long>(std::floor(SS->Distance.GetValue()))) + " " +
                   LocalizationController::GetStr("M_ID"));
    }
    // Without LC the line shows level 1 and the objectives are left untouched. At level 4 the line
    // names 4 while the objectives come from the challenge of level 5.
    const int level = LC ? LC->PlayerLevel() : 1;
    const std::string line = LocalizationController::GetStr("LEVEL_ID") + " " + std::to_string(level) + " " +
                             LocalizationController::GetStr("PROGRESS_ID") + ":";
    set(3, line);
    set(4, line);
    if (LC) {
        const std::shared_ptr<Challenge> next = LC->GetLevelChallange(level + 1);
        if (next)
            for (int i = 0; i < 3 && i < (int)ObjectiveDisplay.size(); ++i)
                if (ObjectiveDisplay[i] && next->tasks[i])
                    ObjectiveDisplay[i]->DisplayObjective(next->tasks[i]->GetMessage(),
                                                          next->tasks[i]->counter, next->tasks[i]->limmit, i);
    }
    PinSideElements();
}

// Places elements by the camera's view: only the viewport x is replaced, so height and depth stay.
// 0 is the left edge of the view and 1 the right.
void TempPauseBtn::PinSideElements() {
    if (!Cam || !Menu_BackPlate) return;
    auto pin = [this](engine::Transform* e, float viewportX) {
        if (!e) return;
        engine::Vector3 v = Cam->WorldToViewportPoint(e->position());
        v.x = viewportX;
        e->SetPosition(Cam->ViewportToWorldPoint(v));
    };
    if (sideElements.size() > 2) pin(sideElements[2], 0);
    if (sideElements.size() > 0) pin(sideElements[0], 0.05f);
    if (sideElements.size() > 1) pin(sideElements[1], 0.95f);
    pin(Menu_BackPlate->Find(SceneNames::SounBtns), 1);
    auto limit = [](engine::Transform* e, bool left) {
        if (!e) return;
        engine::Vector3 p = e->localPosition();
        p.x = left ? std::max(p.x, SideLimit) : std::min(p.x, -SideLimit);
        e->SetLocalPosition(p);
    };
    // Must follow the pinning, which would overwrite it. In a narrow view the left element may
    // land at local x 0.2 and is moved out to 0.26; at 0.4 it stays. The right element mirrors
    // this with -0.26.
    if (sideElements.size() > 0) limit(sideElements[0], true);
    if (sideElements.size() > 1) limit(sideElements[1], false);
}
