#pragma once
// A pulsing sprite: alpha = a x (0.6 + 0.2 sin(1.1 (time + mAnimShift))), a rising towards 1 while
// the sprite shows and back to 0 while it is hidden, so it eases in each time it appears.
#include "engine/scene/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

class SpriteSineAnimation : public engine::Behaviour {
  public:
    float mAnimShift = 0;
    float Amount = 0; // a

    void Awake() override;
    void Update() override;
    void OnDisable() override { Amount = 0; }
    static void Describe(engine::TypeBuilder& t);

  private:
    engine::SpriteRenderer* sprite_ = nullptr;
};
