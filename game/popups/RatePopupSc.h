#pragma once
// The rating question: button 0 closes, button 1 opens the game's store page and closes. The
// desktop has no store application: the page is logged and counted.
#include <string>

#include "game/popups/PopUpComponent.h"

class RatePopupSc : public PopUpComponent {
  public:
    // Build configuration: the game's page in the store.
    std::string StorePage = "market://details?id=com.veldaro.game";
    static inline int storeOpens = 0; // counted for tests

    void Update() override;
    static void Describe(engine::TypeBuilder& t) {
        PopUpComponent::Describe(t);
        t.Field("StorePage", &RatePopupSc::StorePage);
    }
};
