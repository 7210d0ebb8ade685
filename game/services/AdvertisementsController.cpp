/*
 * Runs an ad request as a coroutine that asks the services in list order and stops at the first
 * whose task ends with a result. The show methods count the request and start the walk; the walk
 * waits on each service's task and then counts the request as served or unserved, so one still
 * waiting is in neither count. The services are built in the constructor, their settings are read
 * in Awake, and they are initialized once, InitializeDelay after Start.
 */
#include "game/services/AdvertisementsController.h"

#include "game/services/ads/PrimaryAdService.h"
#include "game/services/ads/SecondaryAdService.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(AdvertisementsController);

AdvertisementsController::AdvertisementsController() {
    // List order is the fallback order. The members are constructed before this body runs, so
    // config already exists here with its default values.
    adServices.push_back(std::make_unique<PrimaryAdService>(*this, config));
    adServices.push_back(std::make_unique<SecondaryAdService>(*this, config));
}

AdvertisementsController::~AdvertisementsController() = default;

void AdvertisementsController::Awake() {
    config = AdConfig::Load();
    if (!analyticsController) analyticsController = std::make_unique<AnalyticsController<>>();
}

void AdvertisementsController::Start() {
    StartRoutine(InitializeLater());
}

// Real time: a scene that starts paused still gets its services.
engine::Routine AdvertisementsController::InitializeLater() {
    co_await engine::WaitForSecondsRealtime(InitializeDelay);
    InitializeServices();
}

void AdvertisementsController::InitializeServices() {
    // The flag is set before the loop, so a second call, even one made while a service is
    // initializing, does nothing.
    if (initialized_) return;
    initialized_ = true;
    for (auto& s : adServices)
        s->Initialize();
}

int AdvertisementsController::LifetimeInterstitialsShows() const {
    return SavedKeys::Read(SavedKeys::LifetimeInterstitials);
}

void AdvertisementsController::IncrementLifetimeInterstitialsShows() {
    SavedKeys::Write(SavedKeys::LifetimeInterstitials, LifetimeInterstitialsShows() + 1);
}

bool AdvertisementsController::HasRewardedService() const {
    for (const auto& s : adServices)
        if (s && s->CanOfferRewarded()) return true;
    return false;
}

void AdvertisementsController::ShowBanner() {
    ++stats.banner.requests;
    StartRoutine(BannerWalk());
}

void AdvertisementsController::HideBanner() {
    for (auto& s : adServices)
        s->HideBanner();
}

void AdvertisementsController::ShowInterstitial(std::function<void()> onFinishAction) {
    ++stats.interstitial.requests;
    StartRoutine(InterstitialWalk(std::move(onFinishAction)));
}

void AdvertisementsController::ShowRewardedAd(std::function<void(bool)> onFinishAction,
                                              AdsPlacement placement, std::function<void()> onUnavailable) {
    ++stats.rewarded.requests;
    StartRoutine(RewardedWalk(std::move(onFinishAction), placement, std::move(onUnavailable)));
}

namespace {
// The wait for a service's answer. The predicate holds a plain pointer (the task lives in the walk's
// frame): a predicate owning a share of the task was seen to free it while the frame still used it.
engine::WaitUntil Answered(const AdAttempt* a) {
    return engine::WaitUntil([a] { return a->done; });
}

void Served(AdRequestStats& s, std::size_t index) {
    ++s.served;
    // Index 0 is the first choice. A request served at index 1 raises both served and fallbacks by
    // one.
    if (index > 0) ++s.fallbacks;
}
} // namespace

engine::Routine AdvertisementsController::BannerWalk() {
    for (std::size_t i = 0; i < adServices.size(); ++i) {
        const AdTask t = adServices[i]->TryShowBanner();
        // A task that is already done needs no wait, so the walk goes on in the same frame.
        if (!t->done) co_await Answered(t.get());
        if (!t->result) continue;
        Served(stats.banner, i);
        co_return;
    }
    ++stats.banner.unserved;
}

engine::Routine AdvertisementsController::InterstitialWalk(std::function<void()> onFinishAction) {
    for (std::size_t i = 0; i < adServices.size(); ++i) {
        // Passed on without a move: if this service has nothing to show, the next one needs the
        // same action. The walk never runs the action itself.
        const AdTask t = adServices[i]->TryShowInterstitial(onFinishAction);
        if (!t->done) co_await Answered(t.get());
        if (!t->result) continue;
        Served(stats.interstitial, i);
        co_return;
    }
    ++stats.interstitial.unserved;
}

engine::Routine AdvertisementsController::RewardedWalk(std::function<void(bool)> onFinishAction,
                                                       AdsPlacement placement,
                                                       std::function<void()> onUnavailable) {
    const std::string where = AdsPlacementName(placement);
    // The reward is the caller's to pay; whatever a service does, the caller hears once.
    auto answered = std::make_shared<bool>(false);
    // The services get copies of this function, and the copies share one flag through the shared
    // pointer, so only the first answer counts. A true followed by a false pays once and adds no
    // refusal.
    auto once = [this, answered, onFinishAction, where](bool rewarded) {
        if (*answered) return;
        *answered = true;
        if (rewarded) {
            ++stats.rewardsPaid;
            ++stats.paidByPlacement[where];
        } else {
            ++stats.rewardsRefused;
        }
        if (onFinishAction) onFinishAction(rewarded);
    };
    for (std::size_t i = 0; i < adServices.size(); ++i) {
        const AdTask t = adServices[i]->TryShowRewardedAd(once);
        if (!t->done) co_await Answered(t.get());
        if (!t->result) continue;
        Served(stats.rewarded, i);
        // Depends on the result alone, so a request counts here even when the video was not shown.
        // paidByPlacement grows only on a true answer, so the two maps can differ.
        ++stats.rewardedByPlacement[where];
        // A video that never reached the screen is not reported as shown.
        if (t->shown && analyticsController) analyticsController->RewardedVideoShown(placement);
        co_return;
    }
    // Reached only when no service gave a result. The walk does not call onFinishAction here, so a
    // caller that has to carry on must pass onUnavailable.
    ++stats.rewarded.unserved;
    if (onUnavailable) onUnavailable();
}

AdvertisementsController* AdvertisementsController::Find() {
    return engine::Object::FindObjectOfType<AdvertisementsController>(true);
}
