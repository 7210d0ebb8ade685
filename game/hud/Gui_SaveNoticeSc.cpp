/*
 * Polls the save-failure count once a frame and shows a timed notice when it first leaves zero. A
 * startup hook activates the sleeping object in windowed runs, Awake hides the text, and Update
 * then moves from waiting to showing to disabled, with showing_ and left_ carrying the countdown
 * between frames.
 */
#include "game/hud/Gui_SaveNoticeSc.h"

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Gui_SaveNoticeSc);

namespace {
const bool registered = engine::AppHooks::AddStarted(
    [](engine::Engine& e, const engine::AppOptions& o) { Gui_SaveNoticeSc::ArmForWindow(e.scene(), o); });
} // namespace

void Gui_SaveNoticeSc::Describe(engine::TypeBuilder& t) {
    t.Field("Display", &Gui_SaveNoticeSc::Display);
    t.Field("ShowSeconds", &Gui_SaveNoticeSc::ShowSeconds);
}

void Gui_SaveNoticeSc::ArmForWindow(engine::Scene& scene, const engine::AppOptions& options) {
    if (options.headless) return;
    if (engine::GameObject* go = scene.Find(SceneNames::SaveNotice, true)) go->SetActive(true);
}

void Gui_SaveNoticeSc::Awake() {
    if (Display) Display->SetActive(false);
}

void Gui_SaveNoticeSc::Update() {
    if (showing_) {
        // Real time: a paused game still takes the notice away.
        left_ -= engine::Time::unscaledDeltaTime();
        if (left_ > 0) return;
        showing_ = false;
        if (Display) Display->SetActive(false);
        SetEnabled(false); // nothing more to watch this session
        return;
    }
    if (shown_ || engine::Preferences::Instance().saveFailures() == 0) return;
    shown_ = true;
    showing_ = true;
    // The countdown block above has already been passed in this frame, so time starts to run off
    // at the next Update.
    left_ = ShowSeconds;
    if (Display) Display->SetActive(true);
}
