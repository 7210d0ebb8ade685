#pragma once
// The one front the game calls for advertisements. Behind it sit two services tried in a fixed
// order: our house network (PrimaryAdService), then the partner network (SecondaryAdService). A
// request walks the list over frames and the first service that serves ends the walk; when none
// can, nothing else happens except the caller's `onUnavailable` (if given), so a screen that paused
// for a video carries on instead of waiting for a callback that never comes.
//
// A rewarded request's finish action runs at most once, with true only for a video watched to its
// end. The services, their network settings ("Services/Ads") and the ad screens are in
// game/services/ads.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/IAdService.h"
#include "game/services/analytics/AnalyticsFwd.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The session's counts of what was asked and what was served, for the headless report.
struct AdRequestStats {
    int requests = 0;
    int served = 0;    // a service showed one
    int unserved = 0;  // no service could
    int fallbacks = 0; // served by a service after the first
};
struct AdStats {
    AdRequestStats banner, interstitial, rewarded;
    int rewardsPaid = 0;    // finish actions run with true
    int rewardsRefused = 0; // finish actions run with false (closed early, failed to open)
    std::map<std::string, int> rewardedByPlacement, paidByPlacement;
};

class AdvertisementsController : public engine::Behaviour {
  public:
    static constexpr float InitializeDelay = 1;

    std::vector<std::unique_ptr<IAdService>> adServices;
    std::unique_ptr<AnalyticsController<>> analyticsController;
    AdConfig config;
    AdStats stats;

    // Builds the two services over `config`, which Awake fills from the tuning file.
    AdvertisementsController();
    ~AdvertisementsController() override;

    void Awake() override;
    void Start() override;

    int LifetimeInterstitialsShows() const;
    void IncrementLifetimeInterstitialsShows();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial(std::function<void()> onFinishAction);
    // onFinishAction(true) when the reward was earned; onUnavailable when no service could show one.
    void ShowRewardedAd(std::function<void(bool)> onFinishAction, AdsPlacement placement,
                        std::function<void()> onUnavailable = {});

    // Some service could serve a rewarded video; without one a video offer would only ever end
    // unserved, so screens do not make it.
    bool HasRewardedService() const;
    void InitializeServices();

    // The first controller in the scene, or null.
    static AdvertisementsController* Find();

  private:
    engine::Routine BannerWalk();
    engine::Routine InterstitialWalk(std::function<void()> onFinishAction);
    engine::Routine RewardedWalk(std::function<void(bool)> onFinishAction, AdsPlacement placement,
                                 std::function<void()> onUnavailable);
    engine::Routine InitializeLater();
    bool initialized_ = false;
};
