#pragma once
// Placeholder for the engine's legacy animation component on a tile's animated object: holds the
// clip as local rotations over time and remembers what it was asked to do. The animation system
// replaces it.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

class Animation : public engine::Behaviour {
  public:
    std::string clip = "Take 001";
    float length = 0;
    std::vector<float> KeyTimes;
    std::vector<engine::Vector3> KeyRotations; // local Euler angles at each key time
    bool playing = false;
    float time = 0;

    // Shows the clip's first frame without playing it.
    void ShowFirstFrame(const std::string& name) {
        clip = name;
        time = 0;
        playing = false;
    }
    bool Play() {
        playing = true;
        return true;
    }

    static void Describe(engine::TypeBuilder& t);
};
