/*
 * Leads the player from advert to store page to reward, with the progress kept in saved keys so
 * that it lasts over restarts. Start counts the showing and sets CheckInstalled repeating, which
 * refreshes isInstalled, the status and the choice between buttons 1 and 2. Update passes presses
 * to Download, which marks the page as opened, and Collect, which relies on the latest
 * isInstalled.
 */
#include "game/services/promo/CrossPromoMultiplayerSc.h"

#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_MainSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/Notification.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(CrossPromoMultiplayerSc);

void CrossPromoMultiplayerSc::Describe(engine::TypeBuilder& t) {
    PopUpComponent::Describe(t);
    t.Field("statusText", &CrossPromoMultiplayerSc::statusText);
    t.Field("rewardLine", &CrossPromoMultiplayerSc::rewardLine);
}

void CrossPromoMultiplayerSc::Awake() {
    const PromotionConfig config = PromotionConfig::Load();
    Package = config.onlineApp.Package;
    StorePage = config.onlineApp.StorePage;
    CheckSeconds = config.installCheckSeconds;
}

void CrossPromoMultiplayerSc::Start() {
    PopUpComponent::Start();
    // CrossPromoKidsSc reads and raises the same count, so a change here affects that pop-up too.
    SavedKeys::Write(SavedKeys::ShowPromoKidsTimes, SavedKeys::Read(SavedKeys::ShowPromoKidsTimes) + 1);
    // Read before the key is set below: the first showing finds no 1 and hides the reward line,
    // later ones find it.
    isRewardShown = SavedKeys::Read(SavedKeys::PromoFO) == 1;
    SavedKeys::Write(SavedKeys::PromoFO, 1);
    engine::Preferences::Instance().Save();
    if (rewardLine) rewardLine->SetActive(isRewardShown);
    // Fills in the status at once; the repeating check first runs after CheckSeconds.
    CheckInstalled();
    InvokeRepeating([this] { CheckInstalled(); }, CheckSeconds, CheckSeconds, "CheckInstalled");
}

// Gives null for a button the pop-up does not have, so callers need no range check.
engine::GameObject* CrossPromoMultiplayerSc::ButtonObject(std::size_t i) const {
    return i < Btns.size() && Btns[i] ? Btns[i]->gameObject() : nullptr;
}

void CrossPromoMultiplayerSc::CheckInstalled() {
    Notification* n = Notification::Instance();
    // Without a Notification instance the game counts as not installed, which also keeps Collect
    // from paying.
    isInstalled = n && n->IsPromoAppInstaled(Package);
    const char* status = isInstalled                                                  ? "INSTALLED"
                         : SavedKeys::Read(SavedKeys::PromoStoreOpened(Package)) == 1 ? "SEARCHING_GAME"
                                                                                      : "GAME_NOT_FOUND";
    if (statusText) statusText->text = LocalizationController::GetStr(status);
    if (engine::GameObject* b = ButtonObject(1)) b->SetActive(!isInstalled);
    if (engine::GameObject* b = ButtonObject(2)) b->SetActive(isInstalled);
}

void CrossPromoMultiplayerSc::Update() {
    if (Pressed(0)) Close();
    if (Pressed(1)) Download();
    if (Pressed(2)) Collect();
}

void CrossPromoMultiplayerSc::Download() {
    // "SessionStart" is set at every start of the menu: the tap came from the start screen.
    if (SavedKeys::Read(SavedKeys::SessionStart) == 1)
        AnaliticsProxy::SendTapCrossPromoOnStart(Package, true, isRewardShown);
    else
        AnaliticsProxy::SendTapCrossPromoOnGame(Package, true, isRewardShown);
    // Saved before the page opens, so the search is remembered even if the game is closed
    // meanwhile.
    SavedKeys::Write(SavedKeys::PromoStoreOpened(Package), 1);
    engine::Preferences::Instance().Save();
    engine::UrlOpener::Open(StorePage);
    // Changes "GAME_NOT_FOUND" to "SEARCHING_GAME" now, not at the next timed check.
    CheckInstalled();
}

void CrossPromoMultiplayerSc::Collect() {
    if (!isInstalled) return;
    // If the reward was collected before, the press just closes the pop-up.
    if (SavedKeys::Read(SavedKeys::PromoCollected(Package)) != 1) {
        // The keys first: the gems' own save then holds them too, so the reward is never paid twice.
        SavedKeys::Write(SavedKeys::PromoCollected(Package), 1);
        // Should the game be removed later, the status then reads "SEARCHING_GAME".
        SavedKeys::Write(SavedKeys::PromoStoreOpened(Package), 1);
        if (SSC)
            SSC->AddGemsFromfaceBookLike(RewardGems);
        else
            engine::Preferences::Instance().Save();
        if (PC && PC->MMSc) PC->MMSc->BuyParticleAnim();
    }
    Close();
}
