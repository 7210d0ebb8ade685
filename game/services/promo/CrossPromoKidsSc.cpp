/*
 * Chooses between two looks of one pop-up from saved keys and pays for opening the store page.
 * Awake loads the title and page, and the title must be known before Start, since it is part of
 * the key that both Start and Update read.
 */
#include "game/services/promo/CrossPromoKidsSc.h"

#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(CrossPromoKidsSc);

void CrossPromoKidsSc::Describe(engine::TypeBuilder& t) {
    PopUpComponent::Describe(t);
    t.Field("paidVariant", &CrossPromoKidsSc::paidVariant);
    t.Field("rewardVariant", &CrossPromoKidsSc::rewardVariant);
}

void CrossPromoKidsSc::Awake() {
    const PromotionConfig config = PromotionConfig::Load();
    Title = config.kidsAppTitle;
    StorePage = config.kidsApp.StorePage;
}

void CrossPromoKidsSc::Start() {
    PopUpComponent::Start();
    // Showings of the cross-promotion pop-ups are counted in one key; this one's first is paid.
    const int shown = SavedKeys::Read(SavedKeys::ShowPromoKidsTimes);
    SavedKeys::Write(SavedKeys::ShowPromoKidsTimes, shown + 1);
    engine::Preferences::Instance().Save();
    // shown is the count from before this showing: 0 gives the paid variant, 1 or more the reward
    // variant, unless the page was already opened.
    isReward = shown > 0 && SavedKeys::Read(SavedKeys::PromoKidsOpened(Title)) != 1;
    if (paidVariant) paidVariant->SetActive(!isReward);
    if (rewardVariant) rewardVariant->SetActive(isReward);
}

void CrossPromoKidsSc::Update() {
    if (Pressed(0)) Close();
    if (!Pressed(1)) return;
    engine::UrlOpener::Open(StorePage);
    Close();
    // Decided before the key is written, because the next line sets it to 1 and the test would
    // then fail.
    const bool pay = isReward && SavedKeys::Read(SavedKeys::PromoKidsOpened(Title)) != 1;
    SavedKeys::Write(SavedKeys::PromoKidsOpened(Title), 1);
    // When gems are paid their own save stores the key; the other branch has to save it itself.
    if (pay && SSC) {
        SSC->AddGemsFromfaceBookLike(RewardGems); // saves the key with the gems
        if (PC)
            PC->DelayCallPopUp(11, 0.05f, "Pop_Text2",
                               std::to_string(RewardGems) + " " +
                                   LocalizationController::GetStr("GEMS_ID_IN_RECIVE_POPUP"));
    } else {
        engine::Preferences::Instance().Save();
    }
}
