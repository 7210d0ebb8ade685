#pragma once
// The menu's social page button: a tap opens the page through the share camera's DataSender, which
// grants one gem when the player comes back after a while. Shown (plate, button and its bob) only
// while the current challenge's difficulty is at least `MinDifficulty`, checked every second; hidden
// for good once the like was rewarded.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class DataSender;
class Menu_BtnSc;

class FacebookLikeBtn : public engine::Behaviour {
  public:
    static constexpr int MinDifficulty = 3;
    static constexpr float CheckInterval = 1;
    static constexpr float BobHeight = 0.004f; // the button's idle bob, up and down
    static constexpr float BobSpeed = 2.5f;    // radians per second

    Menu_BtnSc* likeBtn = nullptr; // the button object, shown and hidden as a whole
    DataSender* sender = nullptr;  // "ShareCamera" when not set
    bool liked = false;

    void Start() override;
    void Update() override;

    // Shown now (the last check's answer).
    bool Shown() const { return shown_; }
    void CheckVisibility();
    void HideForGood();

    static void Describe(engine::TypeBuilder& t);

  private:
    void Show(bool show);
    bool shown_ = true;
    float bob_ = 0;
    engine::Vector3 rest_;
};
