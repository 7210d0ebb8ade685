/*
 * Polls both buttons on each Update; the store press is counted and logged before Close.
 */
#include "game/popups/RatePopupSc.h"

#include "engine/core/Log.h"

REGISTER_COMPONENT(RatePopupSc);

void RatePopupSc::Update() {
    if (Pressed(0)) Close();
    if (Pressed(1)) {
        ++storeOpens;
        engine::Log::Info("Rate: store page " + StorePage);
        Close();
    }
}
