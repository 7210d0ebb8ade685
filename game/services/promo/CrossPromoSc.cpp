/*
 * Loads the store page's address once in Awake and polls both buttons in Update, opening the page
 * before it closes.
 */
#include "game/services/promo/CrossPromoSc.h"

#include "engine/platform/UrlOpener.h"
#include "game/services/promo/PromotionConfig.h"

REGISTER_COMPONENT(CrossPromoSc);

void CrossPromoSc::Awake() {
    StorePage = PromotionConfig::Load().characterApp.StorePage;
}

void CrossPromoSc::Update() {
    if (Pressed(0)) Close();
    if (Pressed(1)) {
        engine::UrlOpener::Open(StorePage);
        Close();
    }
}
