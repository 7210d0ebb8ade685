#pragma once
// Turns the player's input into the runner's commands: tilt or keys steer sideways, swipes or keys
// jump, slide and turn. Only publishes its results; the runner reads them every frame.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/scene/Behaviour.h"

enum class ControlInput { Keyboard = 0, Tablet = 1, Gamepad = 2 };

class Core_ControlsSc : public engine::Behaviour {
  public:
    ControlInput ActiveInput = ControlInput::Tablet;
    // Start in keyboard mode (the desktop command line's keyboard switch sets it before the first frame).
    bool KeyboardMode = false;
    float ZWidth = 0.08f;
    float ZTabletSensitivity = 0.1f;
    float TurnDistance = 0.9f;
    engine::AnimationCurve ZSmooth;
    // Content file holding the runner's steering tuning (TurnDistance, ZSmooth, ZWidth); empty: scene values.
    std::string TuningPath = "Track/Runner";

    float TrgZPos = 0;
    bool JumpInput = false, SlideInput = false, TurnLInput = false, TurnRInput = false;
    bool PowerTurn = false;
    engine::Vector2 TouchStartPos;
    engine::Touch ActiveTouch;
    bool TouchConsumed = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // One frame of each mode; public so tests and tools can drive them directly.
    void KeyboardUpdate();
    void TabletUpdate();

    static void Describe(engine::TypeBuilder& t);

  private:
    void LoadTuning();
    // Boost shortcuts of the keyboard mode go to the runner by message, so the controls do not depend
    // on the runner's class.
    void SendToRunner(const char* method, float seconds);
    bool keyboardSetting_ = false; // the player's keyboard switch the input mode follows
};
