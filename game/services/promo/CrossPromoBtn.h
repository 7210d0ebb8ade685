#pragma once
// The menu's button for the online sibling. Every `installCheckSeconds` (and when it starts) it is
// shown, with its sparkle and pulse, while that game's reward has not been collected ("cp" +
// package id is not 1) and the country check allows promotion; otherwise it is hidden and its
// backing plate moves to local z -0.2825, out of sight. A click opens the sibling's pop-up. The
// menu is not shown during a run, so the check rests then.
#include "engine/scene/Behaviour.h"
#include "game/utils/SavedKeys.h"

#include <string>

namespace engine {
class Animation;
class ParticleSystem;
class Transform;
} // namespace engine
class Menu_BtnSc;
class CountryTest;
class PopUpControlSc;

class CrossPromoBtn : public engine::Behaviour {
  public:
    static constexpr float HiddenBackZ = -0.2825f;

    Menu_BtnSc* Btn = nullptr;
    engine::ParticleSystem* Particles = nullptr;
    engine::Animation* Anim = nullptr;
    engine::Transform* BackMesh = nullptr;
    int PopUpNumber = 32;

    std::string Package; // from "Services/Promotion"
    float CheckSeconds = 1;
    bool shown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Shows or hides the button by the reward key and the country check.
    void Check();

    static void Describe(engine::TypeBuilder& t);

  private:
    CountryTest* country_ = nullptr;
    PopUpControlSc* pop_ = nullptr;
    IntKey collected_{"", KeyStore::Plain, 0}; // made once: the checks make no key text
    float backZ_ = 0;                                     // the plate's place while the button shows
    bool applied_ = false;                                // the look has been set once
};
