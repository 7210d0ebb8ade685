#pragma once
// The one way the bot (and a replay) reaches the game: events into the engine's input state,
// written down per frame when a log is attached, so a run can be played again exactly.
#include "engine/math/Vector3.h"
#include "engine/platform/KeyCode.h"

#include <cstdint>
#include <vector>

struct InputEvent {
    enum Kind : int32_t { TouchDown = 0, TouchMove = 1, TouchUp = 2, Accel = 3, KeyDown = 4, KeyUp = 5 };
    int32_t frame = 0; // frame of the run in which the event was fed
    Kind kind = TouchDown;
    int32_t id = 0; // finger or key code
    float x = 0, y = 0, z = 0;
};

class InputFeed {
  public:
    // Events fed from now on carry this frame number.
    void SetFrame(int frame) { frame_ = frame; }
    // Attach a list to record into (nullptr: stop recording).
    void RecordInto(std::vector<InputEvent>* log) { log_ = log; }

    void TouchDown(int finger, engine::Vector2 p);
    void TouchMove(int finger, engine::Vector2 p);
    void TouchUp(int finger, engine::Vector2 p);
    void SetAcceleration(const engine::Vector3& a);
    void Key(engine::KeyCode key, bool down);
    // Plays one recorded event into the input state (and into the log, when recording).
    void Feed(const InputEvent& e);

  private:
    void Record(InputEvent::Kind kind, int id, float x, float y, float z);
    int frame_ = 0;
    std::vector<InputEvent>* log_ = nullptr;
};
