/*
 * Turns the keyboard, or tilt and swipes, into one-frame command flags and a sideways target,
 * TrgZPos. Awake loads the tuning, Start picks the input mode, and Update follows the player's
 * setting before it runs that mode's reader. Both readers clear the flags first, so a command must
 * be read before the next Update. A swipe is judged across frames from its stored start point and
 * gives its commands once per touch. Boost keys bypass the flags and send messages straight to the
 * runner object.
 */
#include "game/core/Core_ControlsSc.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/data/Field.h"
#include "engine/data/TuningFile.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "game/settings/Settings.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Core_ControlsSc);

using engine::KeyCode;

void Core_ControlsSc::Describe(engine::TypeBuilder& t) {
    t.Field("KeyboardMode", &Core_ControlsSc::KeyboardMode);
    t.Field("ZWidth", &Core_ControlsSc::ZWidth);
    t.Field("ZTabletSensitivity", &Core_ControlsSc::ZTabletSensitivity);
    t.Field("TurnDistance", &Core_ControlsSc::TurnDistance);
    t.Field("ZSmooth", &Core_ControlsSc::ZSmooth);
    t.Field("TuningPath", &Core_ControlsSc::TuningPath);
}

void Core_ControlsSc::Awake() {
    keyboardSetting_ = Settings::On(SettingId::KeyboardMode);
    LoadTuning();
}

void Core_ControlsSc::LoadTuning() {
    // With no path, the fields keep the values they already have.
    if (TuningPath.empty()) return;
    const engine::TuningFile tuning(TuningPath);
    tuning.Read("ZWidth", ZWidth);
    tuning.Read("TurnDistance", TurnDistance);
    tuning.Read("ZSmooth", ZSmooth);
}

void Core_ControlsSc::Start() {
    // Phones and the desktop window both start with tilt and swipes; the keyboard mode is a switch
    // (the command line's or the player's setting).
    keyboardSetting_ = Settings::On(SettingId::KeyboardMode);
    // Either switch is enough for the keyboard, so turning the player's setting off has no effect
    // while KeyboardMode is on.
    ActiveInput = KeyboardMode || keyboardSetting_ ? ControlInput::Keyboard : ControlInput::Tablet;
}

void Core_ControlsSc::Update() {
    // The player's switch, changed in the settings, takes effect at once.
    if (const bool keyboard = Settings::On(SettingId::KeyboardMode); keyboard != keyboardSetting_) {
        keyboardSetting_ = keyboard;
        // A changed setting never takes the gamepad mode away.
        if (ActiveInput != ControlInput::Gamepad)
            ActiveInput = KeyboardMode || keyboard ? ControlInput::Keyboard : ControlInput::Tablet;
    }
    switch (ActiveInput) {
    case ControlInput::Keyboard:
        KeyboardUpdate();
        break;
    case ControlInput::Tablet:
        TabletUpdate();
        break;
    case ControlInput::Gamepad:
        break;
    }
}

// A positive number travels as a float inside std::any, so the receiver must take a float; 0 sends
// the message with no argument. The runner is looked up by name on each call, and without one the
// message is dropped.
void Core_ControlsSc::SendToRunner(const char* method, float seconds) {
    if (engine::GameObject* runner = engine::GameObject::Find(SceneNames::CharacterController)) {
        if (seconds > 0)
            runner->SendMessage(method, std::any(seconds));
        else
            runner->SendMessage(method);
    }
}

void Core_ControlsSc::KeyboardUpdate() {
    SlideInput = JumpInput = PowerTurn = TurnLInput = TurnRInput = false;

    float h = 0;
    if (engine::Input::GetKey(KeyCode::LeftArrow) || engine::Input::GetKey(KeyCode::A)) h -= 1;
    if (engine::Input::GetKey(KeyCode::RightArrow) || engine::Input::GetKey(KeyCode::D)) h += 1;
    // Left is the positive side: holding left gives h = -1 and a target of +ZWidth. Both
    // directions held cancel out to 0.
    TrgZPos = ZWidth * -h;

    // The player's keys (W, S, Q, E and C unless remapped).
    if (engine::Input::GetKeyDown(Settings::Key(SettingId::KeyJump))) JumpInput = true;
    if (engine::Input::GetKeyDown(Settings::Key(SettingId::KeyRight))) TurnRInput = true;
    if (engine::Input::GetKeyDown(Settings::Key(SettingId::KeySlide))) SlideInput = true;
    if (engine::Input::GetKeyDown(Settings::Key(SettingId::KeyLeft))) {
        TurnLInput = true;
        PowerTurn = true;
    }
    if (engine::Input::GetKeyDown(KeyCode::Alpha1)) SendToRunner("Boost_AddShield", 5);
    if (engine::Input::GetKeyDown(KeyCode::Alpha2)) SendToRunner("Boost_AddInviRun", 5);
    if (engine::Input::GetKeyDown(KeyCode::Alpha3)) SendToRunner("Boost_AddMagnet", 5);
    if (engine::Input::GetKeyDown(Settings::Key(SettingId::KeyMorph))) SendToRunner("ActivateBoost", 0);
}

void Core_ControlsSc::TabletUpdate() {
    JumpInput = PowerTurn = TurnLInput = TurnRInput = false;

    // The player's tilt: a dead zone around level (the rest of the tilt counts from its edge) and a
    // sensitivity on top of the game's.
    float ax = engine::Input::acceleration().x;
    const float dead = static_cast<float>(Settings::Get(SettingId::TiltDeadZone)) * 0.01f;
    // Subtracting the edge avoids a jump there: with a dead zone of 0.1, a tilt of 0.3 counts as
    // 0.2 and -0.3 as -0.2.
    ax = std::fabs(ax) <= dead ? 0.0f : ax - std::copysign(dead, ax);
    TrgZPos = engine::Mathf::Clamp(ZTabletSensitivity * Settings::Factor(SettingId::TiltSensitivity) * -ax,
                                   -ZWidth, ZWidth);

    SlideInput = false;
    // The tilt is already applied by now, so steering works without a finger on the screen.
    if (engine::Input::touchCount() == 0) return;

    ActiveTouch = engine::Input::GetTouch(0);
    if (ActiveTouch.phase == engine::TouchPhase::Began) {
        TouchStartPos = ActiveTouch.position;
        TouchConsumed = false;
    }
    // One touch gives one swipe; the finger must lift and touch again for the next.
    if (ActiveTouch.phase != engine::TouchPhase::Moved || TouchConsumed) return;

    // Hundredths of an inch; screen y grows upwards, so dy < 0 is a finger moving up.
    const float dpi = engine::Screen::dpi();
    const engine::Vector2 pos = ActiveTouch.position;
    // The swipe sensitivity scales the distances: at 200 % a swipe of half the length counts.
    const float scale = 1.0f / Settings::Factor(SettingId::SwipeSensitivity);
    // Start minus current, so dx > 0 is a finger moving left. At 160 dpi, 48 pixels to the left
    // give 30.
    const float dx = (TouchStartPos.x - pos.x) / dpi * 100.0f;
    const float dy = (TouchStartPos.y - pos.y) / dpi * 100.0f;
    // The pixel distance stays squared, so its limit takes scale twice; 120 means about 11 pixels
    // at normal sensitivity.
    const float pixelDist2 = (pos - TouchStartPos).sqrMagnitude();
    if (!((std::fabs(dx) > 25.0f * scale || std::fabs(dy) > 16.0f * scale) &&
          pixelDist2 > 120.0f * scale * scale))
        return;

    TouchConsumed = true;
    // The two direction tests overlap near the diagonal: dx = 30 with dy = 30 passes both and
    // gives a left turn and a slide. Since both factors exceed 1, no direction falls between them.
    if (std::fabs(dy) < 1.4f * std::fabs(dx)) {
        // The swipe is judged on the first frame past the limits, so a power turn takes a fast
        // finger: readings of 20 then 40 give one, 20 then 28 a plain turn.
        if (dx > 35.0f * scale) {
            TurnLInput = true;
            PowerTurn = true;
        } else if (dx < -35.0f * scale) {
            TurnRInput = true;
            PowerTurn = true;
        } else if (dx < 0) {
            TurnRInput = true;
        } else {
            TurnLInput = true;
        }
    }
    if (std::fabs(dx) < 1.2f * std::fabs(dy)) {
        if (dy < 0)
            JumpInput = true;
        else
            SlideInput = true;
    }
}
