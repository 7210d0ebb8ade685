#pragma once
// The children's title's pop-up. The first showing is the paid variant (the title is advertised);
// later showings, until its store page has been opened once, are the reward variant (2 gems for a
// look). Button 0 closes; button 1 opens the store page and closes, and in the reward variant
// grants the gems and queues pop-up 11 saying so. Opening the page saves the title's key, so the
// reward is paid once.
#include "game/popups/PopUpComponent.h"

#include <string>

namespace engine {
class GameObject;
}

class CrossPromoKidsSc : public PopUpComponent {
  public:
    static constexpr int RewardGems = 2;

    engine::GameObject* paidVariant = nullptr;
    engine::GameObject* rewardVariant = nullptr;

    // From "Services/Promotion".
    std::string Title;
    std::string StorePage;

    bool isReward = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t);
};
