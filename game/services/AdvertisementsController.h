#pragma once
// The one front the game calls for advertisements. Behind it sit ad services tried in order; the
// first that can serve shows the ad. This build ships no service able to serve, so every request
// ends unserved: then the caller's `onUnavailable` runs (if given), so a screen that paused for a
// video can carry on instead of waiting for a callback that never comes.
#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>
#include <vector>

enum class AdsPlacement { None = 0, Resurection = 1, SkipQuest = 2, FreePopup = 3 };
inline const char* AdsPlacementName(AdsPlacement p) {
    static const char* const names[] = {"None", "Resurection", "SkipQuest", "FreePopup"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 4 ? names[i] : "";
}

class IAdService {
  public:
    virtual ~IAdService() = default;
    virtual void Initialize() = 0;
    virtual bool TryShowBanner() = 0;
    virtual void HideBanner() = 0;
    // False at once when no ad is ready; true means `onFinish` runs once the ad has closed.
    virtual bool TryShowInterstitial(std::function<void()> onFinish) = 0;
    virtual bool TryShowRewardedAd(std::function<void(bool rewarded)> onFinish) = 0;
};

class AdvertisementsController : public engine::Behaviour {
  public:
    std::vector<std::unique_ptr<IAdService>> adServices;
    int BannerRequests = 0; // how often a banner was asked for

    void Start() override;

    int LifetimeInterstitialsShows() const;
    void IncrementLifetimeInterstitialsShows();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial(std::function<void()> onFinishAction);
    // onFinishAction(true) when the reward was earned; onUnavailable when no service could show one.
    void ShowRewardedAd(std::function<void(bool)> onFinishAction, AdsPlacement placement,
                        std::function<void()> onUnavailable = {});

    // A service stands behind the front that could serve a rewarded video; without one a video offer
    // would only ever end unserved, so screens do not make it.
    bool HasRewardedService() const { return !adServices.empty(); }

    // The first controller in the scene, or null.
    static AdvertisementsController* Find();
};
