#pragma once
// Choosing a gift for a friend (pop-up 14): souls (up to 500 at a time, in steps of 100) or gems
// (one at a time), never more than the player has and never below 0. Buttons: 0 sends (only a
// positive amount) and closes, 1 closes, 2 and 3 add and take away a step, 4 and 5 choose souls
// and gems. The chosen currency's icon is full and larger, the other dimmed.
#include <vector>

#include "game/popups/PopUpComponent.h"

namespace engine {
class TextMesh;
class Transform;
} // namespace engine

class GiftPopupSc : public PopUpComponent {
  public:
    static constexpr int Souls = 2;
    static constexpr int Gems = 1;

    int TrgGem = -10;    // 2 souls, 1 gems
    int TrgValue = -100; // the amount
    engine::TextMesh* Headettext = nullptr;
    engine::TextMesh* valueText = nullptr;
    std::vector<engine::Transform*> trans; // the soul and gem icons

    void Start() override;
    void Update() override;
    void SwitchToSouls();
    void SwitchToGems();
    void Change(int steps);

    static void Describe(engine::TypeBuilder& t);

  private:
    int Total() const;
    void Look(engine::Transform* icon, bool chosen);
    void ShowValue();
};
