#pragma once
// Input state of one frame: touches, the primary pointer (mouse, or the first finger on a touch
// screen), device acceleration and keys. Events come from the SDL layer, or from anything else
// (a bot, a test) through the same calls; nothing here needs SDL.
//
// Positions are pixels with (0,0) at the bottom-left. Events are queued and take effect at the
// next Update(), which starts a frame. Each touch changes phase at most once per frame: a touch
// that begins, moves and ends between two frames reads Began, Moved, Ended over three frames, so
// quick taps and swipes are never lost. Keys and buttons likewise go down and up in separate frames.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/platform/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;   // where the touch began
    Vector2 deltaPosition; // movement since the last frame
    float deltaTime = 0;   // seconds since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
  public:
    InputState();

    // ---- feeding (between frames) ----
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down, Vector2 position);
    // A finger on a touch screen: the touch and the primary pointer together.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void Key(KeyCode key, bool down);
    // Device acceleration in g (x sideways, positive when tilted right). Replaces emulated tilt.
    void SetAcceleration(const Vector3& a);
    // Desktop tilt: while the left/right keys are held, acceleration.x moves towards -/+ strength.
    void SetTiltEmulation(bool on, float strength = 0.9f, float ratePerSecond = 6.0f);
    // Lost focus: every held key is released and every touch cancelled, so nothing sticks.
    void ReleaseAll();

    // ---- frame ----
    // Starts a frame: applies queued events. dt: seconds since the last frame (touch deltaTime, tilt).
    void Update(float dt);

    // ---- reading ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Index out of range gives a default touch.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode k) const { return held_[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return down_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return up_[Index(k)]; }
    bool anyKeyDown() const;
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    Vector2 mousePosition() const { return mousePos_; }
    Vector3 acceleration() const { return acceleration_; }
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape); }

  private:
    enum class EventKind : std::uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, Mouse, Key };
    struct Event {
        EventKind kind;
        int id; // finger, mouse button (-1 for a move) or key
        bool down;
        Vector2 pos;
    };
    static int Index(KeyCode k) { return static_cast<int>(k); }
    // False when the event must wait for the next frame.
    bool Apply(const Event& e);
    Touch* Find(int fingerId);

    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    // Per frame: button already went down / up this frame (a second change waits).
    std::array<bool, kKeys> keyChanged_{};
    std::array<bool, 3> mouseChanged_{};
    // An event of this key / button waits, so the later ones wait too.
    std::array<bool, kKeys> keyBlocked_{};
    std::array<bool, 3> mouseBlocked_{};
    Vector2 mousePos_;
    std::vector<Touch> touches_;
    std::vector<Event> pending_, deferred_, work_;
    std::vector<int> blockedFingers_;
    Vector3 acceleration_{0, -1, 0};
    bool tiltEmulation_ = false;
    float tiltStrength_ = 0.9f, tiltRate_ = 6.0f;
    float dt_ = 0;
};

} // namespace engine

namespace engine {

// Class-wide access to the input of the running game (game code reads input from anywhere).
// Points at a process-wide state unless the application installs its own.
class Input {
  public:
    static InputState& state();
    static void SetState(InputState* s); // nullptr: back to the built-in one

    static int touchCount() { return state().touchCount(); }
    static Touch GetTouch(int i) { return state().GetTouch(i); }
    static bool GetKey(KeyCode k) { return state().GetKey(k); }
    static bool GetKeyDown(KeyCode k) { return state().GetKeyDown(k); }
    static bool GetKeyUp(KeyCode k) { return state().GetKeyUp(k); }
    static bool GetMouseButton(int b) { return state().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return state().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return state().GetMouseButtonUp(b); }
    static Vector2 mousePosition() { return state().mousePosition(); }
    static Vector3 acceleration() { return state().acceleration(); }
};

} // namespace engine
