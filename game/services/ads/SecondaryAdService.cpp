/*
 * Runs the partner network through three helpers that start it, load its ads and show them.
 * Loading marks an id as ready, and showing uses that mark up. When an ad closes or fails to open,
 * the show helper first records the result and clears the in-progress flag, then calls its
 * one-shot handlers, which load the same id again. The service's routines wait on that flag, then
 * run the finish action and complete the task.
 */
#include "game/services/ads/SecondaryAdService.h"

#include "engine/core/Log.h"

namespace {
// The partner's ads look like someone else's: a plain plate and its own label.
const std::vector<AdCreative>& PartnerLooks() {
    // With a single entry the rotation gives the same look each time. The sixth value replaces the
    // default label key.
    static const std::vector<AdCreative> looks = {
        {"AD_PARTNER_TITLE",
         "AD_PARTNER_TEXT",
         "Menu/Textures/Gift",
         {0.1f, 0.2f, 0.12f, 1},
         {0.6f, 1, 0.6f, 1},
         "AD_PARTNER_LABEL"},
    };
    return looks;
}
} // namespace

// Load and Parse use these names as keys, so a new id needs its own case here: under the default
// it would read "none" and Load would ignore it.
const char* AdvertisementIDName(AdvertisementID id) {
    switch (id) {
    case AdvertisementID::video:
        return "video";
    case AdvertisementID::rewardedVideo:
        return "rewardedVideo";
    case AdvertisementID::banner:
        return "banner";
    default:
        return "none";
    }
}

SecondaryAdService::SecondaryAdService(engine::Behaviour& host, const AdConfig& config, std::uint32_t seed)
    : AdServiceBase(host, config.Secondary, config.Timing, seed), retry_(config.SecondaryRetry) {}

void SecondaryAdService::Initialize() {
    if (initStarted_) return;
    initStarted_ = true;
    // The loads hang on the completion handler, so after a failed start no id becomes ready and
    // the full-screen tries are refused.
    init_.Initialize(GameId, false, [this] {
        for (AdvertisementID id :
             {AdvertisementID::video, AdvertisementID::rewardedVideo, AdvertisementID::banner})
            load_.Load(AdvertisementIDName(id));
    });
}

// ---------------------------------------------------------------- initialisation
void SecondaryAdsInitialization::Initialize(const std::string& gameId, bool,
                                            std::function<void()> onComplete) {
    s_.host_.StartRoutine(InitRoutine(gameId, std::move(onComplete)));
}

// Both parameters are taken by value because the routine goes on after Initialize has returned,
// when a reference to the caller's string could be gone.
engine::Routine SecondaryAdsInitialization::InitRoutine(std::string gameId,
                                                        std::function<void()> onComplete) {
    co_await engine::WaitForSecondsRealtime(s_.network_.settings().LoadSeconds);
    if (s_.network_.settings().InitFails) {
        engine::Log::Warning("Failed to initialize " + gameId +
                             " with message the partner network refused to start");
        // Leaves without calling onComplete, and initialized stays false.
        co_return;
    }
    initialized = true;
    if (onComplete) onComplete(); // the handler is used once
}

// ---------------------------------------------------------------- loading
AdvertisementID SecondaryAdsLoad::Parse(const std::string& id) {
    // The list includes none, so the text "none" is accepted without the warning that unknown text
    // gets.
    for (AdvertisementID a : {AdvertisementID::none, AdvertisementID::video, AdvertisementID::rewardedVideo,
                              AdvertisementID::banner})
        if (id == AdvertisementIDName(a)) return a;
    engine::Log::Warning("Cannot parse string '" + id + "' to AdvertisementID enum.");
    return AdvertisementID::none;
}

bool SecondaryAdsLoad::IsReady(AdvertisementID id) {
    return IsAdvertisementReadyById[id]; // a missing entry is added as false
}

void SecondaryAdsLoad::Load(const std::string& id) {
    const AdvertisementID a = Parse(id);
    if (a == AdvertisementID::none) return;
    s_.host_.StartRoutine(LoadRoutine(a));
}

engine::Routine SecondaryAdsLoad::LoadRoutine(AdvertisementID id) {
    // A network without fill is asked less and less often; each new load (after a show) starts
    // from the first wait again.
    for (int failures = 1;; ++failures) {
        ++s_.stats_.loads;
        // The lower bound keeps a real wait in each attempt even when LoadSeconds is 0.
        co_await engine::WaitForSecondsRealtime(std::max(s_.network_.settings().LoadSeconds, 0.1f));
        if (s_.network_.LoadError().empty()) {
            IsAdvertisementReadyById[id] = true;
            co_return;
        }
        ++s_.stats_.loadFailures;
        IsAdvertisementReadyById[id] = false;
        // The first failure passes 1, the second 2, and so on; the retry settings turn that count
        // into a wait.
        co_await engine::WaitForSecondsRealtime(s_.retry_.Delay(failures));
    }
}

// ---------------------------------------------------------------- showing
void SecondaryAdsShow::OnShowCompleteOnce(std::function<void(AdvertisementID)> handler) {
    onShowComplete_.push_back(std::move(handler));
}

void SecondaryAdsShow::RaiseShowComplete(AdvertisementID id) {
    std::vector<std::function<void(AdvertisementID)>> handlers;
    // Swapping first also means that a handler added during these calls lands in the fresh list
    // and waits for the next completion, instead of changing the list being walked.
    handlers.swap(onShowComplete_); // one-shot: each handler removes itself
    for (auto& h : handlers)
        h(id);
}

void SecondaryAdsShow::Show(AdvertisementID id) {
    AdScreenSc* screen = s_.Screen();
    // Cleared before the attempt, so an ad that fails to open is used up as well and has to be
    // loaded again.
    s_.load_.IsAdvertisementReadyById[id] = false; // the loaded ad is used once
    if (s_.network_.OpenFails() || !screen) {
        ShowFailure(id, "InternalError", "the ad failed to open");
        return;
    }
    const AdScreenSc::Kind kind =
        id == AdvertisementID::rewardedVideo ? AdScreenSc::Kind::Rewarded : AdScreenSc::Kind::Interstitial;
    // No video-end callback is passed: the reward follows from ranToEnd at the close, without a
    // later notice.
    const bool opened =
        screen->Show(kind, s_.NextCreative(PartnerLooks()), s_.timing_, {}, [this, id](bool ranToEnd) {
            ShowComplete(id, ranToEnd ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED);
        });
    // A refused Show has not stored the close callback, so ShowComplete cannot follow and the
    // handlers are raised once.
    if (!opened) ShowFailure(id, "ShowError", "another ad is on screen");
}

void SecondaryAdsShow::ShowComplete(AdvertisementID id, ShowCompletionState state) {
    if (id == AdvertisementID::rewardedVideo) {
        // Set before the in-progress flag drops, because the waiting routine reads the result once
        // that flag is clear.
        _rewardedAdResult = state == ShowCompletionState::COMPLETED;
        if (!_rewardedAdResult) ++s_.stats_.closedEarly;
        _isRewardedAdInProgress = false;
    } else if (id == AdvertisementID::video) {
        _isInterstitialInProgress = false;
    }
    RaiseShowComplete(id);
}

void SecondaryAdsShow::ShowFailure(AdvertisementID id, const std::string& error, const std::string& message) {
    // The show routines compare this count before and after Show to learn whether the ad opened,
    // so each failure has to pass through here.
    ++s_.stats_.openFailures;
    if (id == AdvertisementID::rewardedVideo) {
        _isRewardedAdInProgress = false;
        _rewardedAdResult = false;
    } else if (id == AdvertisementID::video) {
        _isInterstitialInProgress = false;
    }
    engine::Log::Info(error + " with message " + message);
    RaiseShowComplete(id);
}

AdTask SecondaryAdService::TryShowInterstitial(std::function<void()> onFinishAction) {
    AdScreenSc* screen = Screen();
    if (!load_.IsReady(AdvertisementID::video) || show_._isInterstitialInProgress || !screen ||
        screen->Busy())
        return AdAnswer(false);
    auto task = std::make_shared<AdAttempt>();
    host_.StartRoutine(ShowInterstitialRoutine(task, std::move(onFinishAction)));
    return task;
}

engine::Routine SecondaryAdService::ShowInterstitialRoutine(AdTask task,
                                                            std::function<void()> onFinishAction) {
    // Registered before Show, which may fail on the spot and raise the handlers before it returns;
    // added later, the reload would be missed.
    show_.OnShowCompleteOnce([this](AdvertisementID id) { load_.Load(AdvertisementIDName(id)); });
    // Set before Show for the same reason: a failure clears it inside the call, and setting it
    // afterwards would leave the wait below without an end.
    show_._isInterstitialInProgress = true;
    const int failures = stats_.openFailures;
    show_.Show(AdvertisementID::video);
    // If the count was 2 and is now 3, the ad failed to open and shown is false.
    task->shown = stats_.openFailures == failures;
    if (show_._isInterstitialInProgress)
        co_await engine::WaitWhile([this] { return show_._isInterstitialInProgress; });
    if (task->shown) ++stats_.interstitials;
    // Also runs after a failed opening, and the task then ends true with shown false.
    if (onFinishAction) onFinishAction();
    task->Finish(true);
}

AdTask SecondaryAdService::TryShowRewardedAd(std::function<void(bool)> onFinishAction) {
    AdScreenSc* screen = Screen();
    // A refusal here leaves the finish action uncalled; past this point it runs, even if the ad
    // then fails to open.
    if (!load_.IsReady(AdvertisementID::rewardedVideo) || show_._isRewardedAdInProgress || !screen ||
        screen->Busy())
        return AdAnswer(false);
    auto task = std::make_shared<AdAttempt>();
    host_.StartRoutine(ShowRewardedRoutine(task, std::move(onFinishAction)));
    return task;
}

engine::Routine SecondaryAdService::ShowRewardedRoutine(AdTask task,
                                                        std::function<void(bool)> onFinishAction) {
    show_.OnShowCompleteOnce([this](AdvertisementID id) { load_.Load(AdvertisementIDName(id)); });
    show_._isRewardedAdInProgress = true;
    // Starts from false, so a result from an earlier video cannot pay for this one.
    show_._rewardedAdResult = false;
    const int failures = stats_.openFailures;
    show_.Show(AdvertisementID::rewardedVideo);
    task->shown = stats_.openFailures == failures;
    if (show_._isRewardedAdInProgress)
        co_await engine::WaitWhile([this] { return show_._isRewardedAdInProgress; });
    // Copied and cleared before the action runs, so the result is used for one answer.
    const bool rewarded = show_._rewardedAdResult;
    show_._rewardedAdResult = false;
    if (task->shown) ++stats_.rewarded;
    if (rewarded) ++stats_.rewardsEarned;
    // A video closed early or not opened passes false here, yet the task still ends true: the task
    // tells that the try was handled, the argument whether to pay.
    if (onFinishAction) onFinishAction(rewarded);
    task->Finish(true);
}
