#pragma once
// The online sibling's pop-up, opened by the menu's cross-promotion button. Each showing is
// counted ("ShowPromoKidsTimes"); from the second showing on ("promoFO") the reward line is shown.
// Every `installCheckSeconds` it looks whether the game is installed: the status reads "INSTALLED",
// "SEARCHING_GAME" once the player opened the store page, else "GAME_NOT_FOUND"; the download
// button shows until the game is installed, then the collect button.
//
// Buttons: 0 closes; 1 (download) reports the tap, remembers it ("i" + package id) and opens the
// store page, leaving the pop-up open so the player sees the search on return; 2 (collect) grants
// 5 gems once ("cp" + package id), bursts three gems over the menu and closes.
#include "game/popups/PopUpComponent.h"

#include <string>

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

class CrossPromoMultiplayerSc : public PopUpComponent {
  public:
    static constexpr int RewardGems = 5;

    engine::TextMesh* statusText = nullptr;
    engine::GameObject* rewardLine = nullptr; // shown from the second showing on

    // From "Services/Promotion".
    std::string Package;
    std::string StorePage;
    float CheckSeconds = 1;

    bool isInstalled = false;
    bool isRewardShown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Looks again whether the game is installed and shows the result.
    void CheckInstalled();

    static void Describe(engine::TypeBuilder& t);

  private:
    void Download();
    void Collect();
    engine::GameObject* ButtonObject(std::size_t i) const;
};
