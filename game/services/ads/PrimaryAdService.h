#pragma once
// The first service: our house network, whose ads promote the game itself and are drawn by the
// game's ad screen. Each full-screen ad is loaded once, shown once, and the next one is loaded when
// it closed; a load that finds nothing is logged and tried again 30 seconds later. A rewarded video
// pays when the network's word that it was watched to the end arrives, which may come up to one
// second after the close.
#include "engine/routine/Routine.h"
#include "game/services/ads/AdServiceBase.h"

#include <memory>

class PrimaryAdService;

class PrimaryInterstitial {
  public:
    explicit PrimaryInterstitial(PrimaryAdService& s) : s_(s) {}
    void Load();
    AdTask TryShow(std::function<void()> onFinishAction);
    bool loaded = false; // an ad is ready to be shown
    bool isInProgress = false;

  private:
    engine::Routine LoadRoutine(int serial);
    engine::Routine ShowRoutine(AdTask task, std::function<void()> onFinishAction);
    void Closed();
    PrimaryAdService& s_;
    int loadSerial_ = 0;
};

class PrimaryRewardedAd {
  public:
    explicit PrimaryRewardedAd(PrimaryAdService& s) : s_(s) {}
    void Load();
    AdTask TryShow(std::function<void(bool)> onFinishAction);
    bool loaded = false;
    bool rewardRegistered = false;
    bool isInProgress = false;

  private:
    engine::Routine LoadRoutine(int serial);
    engine::Routine ShowRoutine(AdTask task, std::function<void(bool)> onFinishAction);
    engine::Routine RewardNotice(int show);
    engine::Routine AfterClose(bool ranToEnd);
    PrimaryAdService& s_;
    int loadSerial_ = 0;
    int show_ = 0; // which show a late reward notice belongs to
};

class PrimaryBanner {
  public:
    explicit PrimaryBanner(PrimaryAdService& s) : s_(s) {}
    AdTask TryShow();
    void Hide();
    bool viewExists = false;
    bool loadInProgress = false;
    bool adLoaded = false;

  private:
    engine::Routine LoadRoutine(AdTask task, int serial);
    PrimaryAdService& s_;
    int serial_ = 0;
    AdTask pending_;
};

class PrimaryAdService : public AdServiceBase {
  public:
    static constexpr float AD_LOAD_DELAY_IN_SECONDS = 30;

    PrimaryAdService(engine::Behaviour& host, const AdConfig& config, std::uint32_t seed = 11);

    const char* Name() const override { return "Primary"; }
    void Initialize() override;
    AdTask TryShowBanner() override;
    void HideBanner() override;
    AdTask TryShowInterstitial(std::function<void()> onFinishAction) override;
    AdTask TryShowRewardedAd(std::function<void(bool)> onFinishAction) override;
    bool CanOfferRewarded() const override { return initialized_; }

    PrimaryInterstitial& interstitial() { return interstitial_; }
    PrimaryRewardedAd& rewarded() { return rewarded_; }
    PrimaryBanner& banner() { return banner_; }

  private:
    friend class PrimaryInterstitial;
    friend class PrimaryRewardedAd;
    friend class PrimaryBanner;
    engine::Routine InitRoutine();

    PrimaryInterstitial interstitial_{*this};
    PrimaryRewardedAd rewarded_{*this};
    PrimaryBanner banner_{*this};
    bool initialized_ = false;
    bool initStarted_ = false;
};
