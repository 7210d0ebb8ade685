#pragma once
// A frame-rate readout: every updateInterval seconds, the mean of time scale / frame time over the
// interval's frames, with two decimals, on the object's text.
#include "engine/scene/Behaviour.h"

namespace engine {
class TextMesh;
}

class FpsTemp : public engine::Behaviour {
  public:
    float updateInterval = 0.5f;
    float Shown = 0; // the last value written

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::TextMesh* text_ = nullptr;
    float accum_ = 0;
    int frames_ = 0;
    float timeleft_ = 0;
    char buffer_[32] = {};
};
