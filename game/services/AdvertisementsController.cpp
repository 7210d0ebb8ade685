#include "game/services/AdvertisementsController.h"

#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(AdvertisementsController);

void AdvertisementsController::Start() {
    Invoke(
        [this] {
            for (auto& s : adServices)
                s->Initialize();
        },
        1.0f, "Initialize");
}

int AdvertisementsController::LifetimeInterstitialsShows() const {
    return SavedKeys::Read(SavedKeys::LifetimeInterstitials);
}

void AdvertisementsController::IncrementLifetimeInterstitialsShows() {
    SavedKeys::Write(SavedKeys::LifetimeInterstitials, LifetimeInterstitialsShows() + 1);
}

void AdvertisementsController::ShowBanner() {
    ++BannerRequests;
    for (auto& s : adServices)
        if (s->TryShowBanner()) return;
}

void AdvertisementsController::HideBanner() {
    for (auto& s : adServices)
        s->HideBanner();
}

void AdvertisementsController::ShowInterstitial(std::function<void()> onFinishAction) {
    for (auto& s : adServices)
        if (s->TryShowInterstitial(onFinishAction)) return;
}

void AdvertisementsController::ShowRewardedAd(std::function<void(bool)> onFinishAction, AdsPlacement,
                                              std::function<void()> onUnavailable) {
    for (auto& s : adServices)
        if (s->TryShowRewardedAd(onFinishAction)) return;
    if (onUnavailable) onUnavailable();
}

AdvertisementsController* AdvertisementsController::Find() {
    return engine::Object::FindObjectOfType<AdvertisementsController>(true);
}
