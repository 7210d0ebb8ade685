/*
 * Queues input events and turns them into state that is read frame by frame. The feeding calls
 * append to pending_; Update clears the last frame's changes, then runs deferred_ and after it
 * pending_ through Apply. An event that Apply refuses goes back into deferred_ for the next frame,
 * which is how quick presses and taps get spread over several frames. Acceleration is the
 * exception: SetAcceleration writes it at once. Input forwards static calls to one InputState,
 * either the installed one or a built-in one.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

// Starting room rather than limits: the vectors grow if a frame brings more.
InputState::InputState() {
    pending_.reserve(64);
    deferred_.reserve(64);
    work_.reserve(64);
    touches_.reserve(10);
    blockedFingers_.reserve(10);
}

void InputState::TouchDown(int fingerId, Vector2 p) {
    pending_.push_back({EventKind::TouchDown, fingerId, true, p});
}
void InputState::TouchMove(int fingerId, Vector2 p) {
    pending_.push_back({EventKind::TouchMove, fingerId, true, p});
}
void InputState::TouchUp(int fingerId, Vector2 p) {
    pending_.push_back({EventKind::TouchUp, fingerId, false, p});
}
void InputState::TouchCancel(int fingerId) {
    pending_.push_back({EventKind::TouchCancel, fingerId, false, {}});
}
void InputState::MouseMove(Vector2 p) {
    // Id -1 marks a plain move, which Update never holds back, even while a button event waits.
    pending_.push_back({EventKind::Mouse, -1, false, p});
}
void InputState::MouseButton(int button, bool down, Vector2 p) {
    // The button arrays have three entries, and Apply indexes them with this id unchecked.
    if (button < 0 || button > 2) return;
    pending_.push_back({EventKind::Mouse, button, down, p});
}
void InputState::Key(KeyCode key, bool down) {
    // Count is the size of the key arrays, so it would index one past their end.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    pending_.push_back({EventKind::Key, Index(key), down, {}});
}

void InputState::PointerDown(Vector2 p) {
    TouchDown(0, p);
    MouseButton(0, true, p);
}
void InputState::PointerMove(Vector2 p) {
    TouchMove(0, p);
    MouseMove(p);
}
void InputState::PointerUp(Vector2 p) {
    TouchUp(0, p);
    MouseButton(0, false, p);
}

void InputState::SetAcceleration(const Vector3& a) {
    acceleration_ = a;
    // Otherwise the next Update would overwrite the device reading with the emulated tilt.
    tiltEmulation_ = false;
}

void InputState::SetTiltEmulation(bool on, float strength, float ratePerSecond) {
    tiltEmulation_ = on;
    tiltStrength_ = strength;
    tiltRate_ = ratePerSecond;
}

// Queues releases instead of clearing the state, so readers still get key-up, button-up and
// Canceled from an Update.
void InputState::ReleaseAll() {
    for (int k = 0; k < kKeys; ++k)
        if (held_[k]) pending_.push_back({EventKind::Key, k, false, {}});
    for (int b = 0; b < 3; ++b)
        if (mouseHeld_[b]) pending_.push_back({EventKind::Mouse, b, false, mousePos_});
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            pending_.push_back({EventKind::TouchCancel, t.fingerId, false, {}});
}

// Finds at most one entry per finger, since TouchDown adds one only when this returns null. The
// pointer is good until touches_ next grows or shrinks.
Touch* InputState::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[index];
}

bool InputState::anyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

bool InputState::Apply(const Event& e) {
    switch (e.kind) {
    case EventKind::Key: {
        // Down and up in one frame: the down sets keyChanged_, then the up differs from held_ and
        // is refused, so up_ shows a frame after down_.
        if (keyChanged_[e.id]) return held_[e.id] == e.down; // a repeat of the current state is dropped
        // Auto-repeat of a held key ends here and does not raise down_ again.
        if (held_[e.id] == e.down) return true;
        held_[e.id] = e.down;
        (e.down ? down_ : up_)[e.id] = true;
        keyChanged_[e.id] = true;
        return true;
    }
    case EventKind::Mouse: {
        if (e.id < 0) {
            mousePos_ = e.pos;
            return true;
        }
        // Refused before mousePos_ is written, so the pointer does not jump to the place of a
        // click that is still waiting.
        if (mouseChanged_[e.id]) return mouseHeld_[e.id] == e.down;
        mousePos_ = e.pos;
        if (mouseHeld_[e.id] == e.down) return true;
        mouseHeld_[e.id] = e.down;
        (e.down ? mouseDown_ : mouseUp_)[e.id] = true;
        mouseChanged_[e.id] = true;
        return true;
    }
    case EventKind::TouchDown: {
        Touch* t = Find(e.id);
        if (!t) {
            Touch n;
            n.fingerId = e.id;
            n.position = n.rawPosition = e.pos;
            n.phase = TouchPhase::Began;
            touches_.push_back(n);
            return true;
        }
        // The finger came back while its old touch is still listed; the new touch waits until
        // Update removes that entry.
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        // A second down for a finger already on the screen is only a move.
        return Apply({EventKind::TouchMove, e.id, true, e.pos});
    }
    case EventKind::TouchMove: {
        Touch* t = Find(e.id);
        if (!t) return true;
        // A touch that began or ended this frame shows that phase first.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
            t->phase == TouchPhase::Canceled)
            return false;
        // No real movement, so the phase stays Stationary.
        if (e.pos == t->position) return true;
        // Moves within a frame add up: x going 10, 13, 18 gives 3 + 5 = 8.
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        t->phase = TouchPhase::Moved;
        return true;
    }
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
        Touch* t = Find(e.id);
        if (!t) return true;
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
        // A touch that began or moved this frame reports that first; the lift shows next frame,
        // so a whole swipe sent between two frames still reads as began, moved, ended.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Moved) return false;
        if (e.kind == EventKind::TouchUp) {
            // Movement between the last move and the lift still counts in the Ended frame; a
            // cancel carries no position and leaves the touch where it was.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = TouchPhase::Ended;
        } else {
            t->phase = TouchPhase::Canceled;
        }
        return true;
    }
    }
    return true;
}

void InputState::Update(float dt) {
    dt_ = dt;
    // Removal at the start of a frame leaves Ended and Canceled readable for the whole frame that
    // set them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    // Back to Stationary, which lets Apply give each touch a new phase this frame.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = dt;
    }
    // These flags last one frame, while held_ and mouseHeld_ carry over.
    down_.fill(false);
    up_.fill(false);
    keyChanged_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseChanged_.fill(false);
    keyBlocked_.fill(false);
    mouseBlocked_.fill(false);

    // Events held back last frame come first, then the new ones, in order.
    work_.clear();
    work_.insert(work_.end(), deferred_.begin(), deferred_.end());
    work_.insert(work_.end(), pending_.begin(), pending_.end());
    // The loop reads work_, so deferred_ can be refilled while it runs.
    deferred_.clear();
    pending_.clear();
    blockedFingers_.clear();
    // Down, move and up of one finger in a single batch: frame 1 applies the down, refuses the
    // move and blocks the finger, so the up waits too; frame 2 applies the move and refuses the
    // up; frame 3 applies the up.
    for (const Event& e : work_) {
        const bool touch = e.kind == EventKind::TouchDown || e.kind == EventKind::TouchMove ||
                           e.kind == EventKind::TouchUp || e.kind == EventKind::TouchCancel;
        // Once one event of a finger waits, the later ones wait too, to keep their order.
        const bool key = e.kind == EventKind::Key;
        const bool button = e.kind == EventKind::Mouse && e.id >= 0;
        // Blocking is per finger, key or button, so one that waits does not delay the others.
        const bool blocked =
            touch ? std::find(blockedFingers_.begin(), blockedFingers_.end(), e.id) != blockedFingers_.end()
                  : (key ? keyBlocked_[e.id] : (button && mouseBlocked_[e.id]));
        if (blocked || !Apply(e)) {
            deferred_.push_back(e);
            if (touch && !blocked) blockedFingers_.push_back(e.id);
            if (key) keyBlocked_[e.id] = true;
            if (button) mouseBlocked_[e.id] = true;
        }
    }

    if (tiltEmulation_) {
        float target = 0;
        // Both directions held cancel out to a target of 0, the same as none held.
        if (held_[Index(KeyCode::LeftArrow)] || held_[Index(KeyCode::A)]) target -= tiltStrength_;
        if (held_[Index(KeyCode::RightArrow)] || held_[Index(KeyCode::D)]) target += tiltStrength_;
        const float step = tiltRate_ * dt;
        float& x = acceleration_.x;
        // Moves by at most step and stops at the target. With strength 0.9, rate 6 and dt 0.1,
        // step is 0.6 and x goes 0, 0.6, 0.9.
        x = target > x ? std::min(target, x + step) : std::max(target, x - step);
        acceleration_.y = -1;
        acceleration_.z = 0;
    }
}

} // namespace engine

namespace engine {

namespace {
// Returns a reference to the pointer itself, so SetState can assign through it.
InputState*& CurrentInput() {
    static InputState* current = nullptr;
    return current;
}
} // namespace

InputState& Input::state() {
    static InputState builtIn;
    InputState* s = CurrentInput();
    return s ? *s : builtIn;
}

// Only the pointer is kept: the caller's state must outlive its use here, or be replaced first.
void Input::SetState(InputState* s) {
    CurrentInput() = s;
}

} // namespace engine
