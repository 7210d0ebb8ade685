/*
 * Passes touches, acceleration and keys to the engine's input state, noting each one in the
 * attached log first. Live input and replay share the same methods, so both reach the engine
 * identically.
 */
#include "game/bot/InputFeed.h"

#include "engine/platform/Input.h"

using engine::Input;

void InputFeed::Record(InputEvent::Kind kind, int id, float x, float y, float z) {
    // The event is stamped with the frame last given to SetFrame, so that call must come before
    // the frame's events.
    if (log_) log_->push_back({frame_, kind, id, x, y, z});
}

void InputFeed::TouchDown(int finger, engine::Vector2 p) {
    Record(InputEvent::TouchDown, finger, p.x, p.y, 0);
    Input::state().TouchDown(finger, p);
}

void InputFeed::TouchMove(int finger, engine::Vector2 p) {
    Record(InputEvent::TouchMove, finger, p.x, p.y, 0);
    Input::state().TouchMove(finger, p);
}

void InputFeed::TouchUp(int finger, engine::Vector2 p) {
    Record(InputEvent::TouchUp, finger, p.x, p.y, 0);
    Input::state().TouchUp(finger, p);
}

void InputFeed::SetAcceleration(const engine::Vector3& a) {
    Record(InputEvent::Accel, 0, a.x, a.y, a.z);
    Input::state().SetAcceleration(a);
}

void InputFeed::Key(engine::KeyCode key, bool down) {
    // The key code travels in the id field, and Feed casts it back.
    Record(down ? InputEvent::KeyDown : InputEvent::KeyUp, (int)key, 0, 0, 0);
    Input::state().Key(key, down);
}

// The event's own frame number is not consulted here: the caller picks the moment to feed it, and
// a re-recorded event carries the current frame instead.
void InputFeed::Feed(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::TouchDown:
        TouchDown(e.id, {e.x, e.y});
        break;
    case InputEvent::TouchMove:
        TouchMove(e.id, {e.x, e.y});
        break;
    case InputEvent::TouchUp:
        TouchUp(e.id, {e.x, e.y});
        break;
    case InputEvent::Accel:
        SetAcceleration({e.x, e.y, e.z});
        break;
    case InputEvent::KeyDown:
        Key((engine::KeyCode)e.id, true);
        break;
    case InputEvent::KeyUp:
        Key((engine::KeyCode)e.id, false);
        break;
    }
}
