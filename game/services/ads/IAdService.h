#pragma once
// One advertising service behind AdvertisementsController. Every try operation answers through an
// AdTask that completes on a later frame (or at once): false as soon as the service has no ad to
// show, true once its ad was shown and closed. A service runs the finish action only when it
// answers true, and then exactly once.
#include <functional>
#include <memory>

enum class AdsPlacement { None = 0, Resurection = 1, SkipQuest = 2, FreePopup = 3 };
inline const char* AdsPlacementName(AdsPlacement p) {
    static const char* const names[] = {"None", "Resurection", "SkipQuest", "FreePopup"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 4 ? names[i] : "";
}

// The answer of one try, filled in by the service on the main thread.
struct AdAttempt {
    bool done = false;
    bool result = false;
    bool shown = false; // the ad was on screen (a true answer may also follow an ad that failed to open)
    void Finish(bool r) {
        if (done) return; // the first answer stands
        done = true;
        result = r;
    }
};
using AdTask = std::shared_ptr<AdAttempt>;
inline AdTask AdAnswer(bool result) {
    auto t = std::make_shared<AdAttempt>();
    t->Finish(result);
    return t;
}

// A service's own counts for the session's report.
struct AdServiceStats {
    int loads = 0;         // loads asked of the network
    int loadFailures = 0;  // loads that came back without an ad (no fill, offline)
    int openFailures = 0;  // loaded ads that failed to open
    int interstitials = 0; // interstitials shown and closed
    int rewarded = 0;      // rewarded videos shown and closed
    int rewardsEarned = 0; // of those, watched to the end
    int closedEarly = 0;   // of those, closed before the end
    int banners = 0;       // banners shown
};

class IAdService {
  public:
    virtual ~IAdService() = default;
    virtual const char* Name() const = 0;
    virtual void Initialize() = 0;
    virtual AdTask TryShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual AdTask TryShowInterstitial(std::function<void()> onFinishAction) = 0;
    virtual AdTask TryShowRewardedAd(std::function<void(bool)> onFinishAction) = 0;
    // Whether a rewarded video could be asked for at all (initialised, not refused outright): the
    // screens offer a video only while some service says so.
    virtual bool CanOfferRewarded() const { return true; }
    virtual const AdServiceStats& Stats() const = 0;
};
