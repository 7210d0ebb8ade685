#pragma once
// The second service: a partner network tried when ours has nothing to show. Its placements are
// named by AdvertisementID; each is loaded at start-up, again after every show, and after an empty
// load again once its retry wait (AdRetry: doubling up to a cap) has passed. A video the player closes before
// its end counts as skipped and pays nothing. It shows no banners.
#include "engine/routine/Routine.h"
#include "game/services/ads/AdServiceBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

enum class AdvertisementID { none = 0, video = 1, rewardedVideo = 2, banner = 3 };
const char* AdvertisementIDName(AdvertisementID id);

// How a show ended, as the partner network reports it.
enum class ShowCompletionState { COMPLETED, SKIPPED, UNKNOWN };

class SecondaryAdService;

class SecondaryAdsInitialization {
  public:
    explicit SecondaryAdsInitialization(SecondaryAdService& s) : s_(s) {}
    void Initialize(const std::string& gameId, bool testMode, std::function<void()> onComplete);
    bool initialized = false;

  private:
    engine::Routine InitRoutine(std::string gameId, std::function<void()> onComplete);
    SecondaryAdService& s_;
};

class SecondaryAdsLoad {
  public:
    explicit SecondaryAdsLoad(SecondaryAdService& s) : s_(s) {}
    void Load(const std::string& id);
    // A missing entry reads as false (and is added as false).
    bool IsReady(AdvertisementID id);
    static AdvertisementID Parse(const std::string& id);
    std::map<AdvertisementID, bool> IsAdvertisementReadyById;

  private:
    engine::Routine LoadRoutine(AdvertisementID id);
    SecondaryAdService& s_;
};

class SecondaryAdsShow {
  public:
    explicit SecondaryAdsShow(SecondaryAdService& s) : s_(s) {}
    void Show(AdvertisementID id);
    // One-shot handlers: each is removed when the next show completes.
    void OnShowCompleteOnce(std::function<void(AdvertisementID)> handler);
    bool _isInterstitialInProgress = false;
    bool _isRewardedAdInProgress = false;
    bool _rewardedAdResult = false;

    void ShowComplete(AdvertisementID id, ShowCompletionState state);
    void ShowFailure(AdvertisementID id, const std::string& error, const std::string& message);

  private:
    void RaiseShowComplete(AdvertisementID id);
    SecondaryAdService& s_;
    std::vector<std::function<void(AdvertisementID)>> onShowComplete_;
};

class SecondaryAdService : public AdServiceBase {
  public:
    // The partner's id for this game (build configuration).
    static constexpr const char* GameId = "veldaro-desktop";

    SecondaryAdService(engine::Behaviour& host, const AdConfig& config, std::uint32_t seed = 23);

    const char* Name() const override { return "Secondary"; }
    void Initialize() override;
    AdTask TryShowBanner() override { return AdAnswer(false); }
    void HideBanner() override {}
    AdTask TryShowInterstitial(std::function<void()> onFinishAction) override;
    AdTask TryShowRewardedAd(std::function<void(bool)> onFinishAction) override;
    bool CanOfferRewarded() const override { return init_.initialized; }

    SecondaryAdsLoad& loader() { return load_; }
    SecondaryAdsShow& shower() { return show_; }

  private:
    friend class SecondaryAdsInitialization;
    friend class SecondaryAdsLoad;
    friend class SecondaryAdsShow;
    engine::Routine ShowInterstitialRoutine(AdTask task, std::function<void()> onFinishAction);
    engine::Routine ShowRewardedRoutine(AdTask task, std::function<void(bool)> onFinishAction);

    const AdRetry& retry_;
    SecondaryAdsInitialization init_{*this};
    SecondaryAdsLoad load_{*this};
    SecondaryAdsShow show_{*this};
    bool initStarted_ = false;
};
