/*
 * Runs the house network's interstitial, rewarded video and banner, with their waits as routines
 * on the host. Start-up loads both full-screen ads, while a banner loads when it is asked for.
 * TryShow refuses at once or starts a ShowRoutine, which opens the ad on the shared screen and
 * waits until isInProgress is cleared after the close. It then runs the finish action and
 * completes the task, while the next load is already under way. Serial numbers let a waiting
 * routine notice that a newer load, show or hide has overtaken it.
 */
#include "game/services/ads/PrimaryAdService.h"

#include "engine/core/Log.h"

namespace {
// Our own ads: the game's characters and places.
const std::vector<AdCreative>& HouseLooks() {
    // The values follow the field order of AdCreative: title, text, picture, back colour, accent.
    // The label is left out and keeps its default key.
    static const std::vector<AdCreative> looks = {
        {"AD_HOUSE_1_TITLE",
         "AD_HOUSE_1_TEXT",
         "Characters/Avatars/Ember",
         {0.32f, 0.07f, 0.05f, 1},
         {1, 0.72f, 0.3f, 1}},
        {"AD_HOUSE_2_TITLE",
         "AD_HOUSE_2_TEXT",
         "Characters/Avatars/Wolf",
         {0.08f, 0.05f, 0.22f, 1},
         {0.75f, 0.6f, 1, 1}},
        {"AD_HOUSE_3_TITLE",
         "AD_HOUSE_3_TEXT",
         "Characters/Avatars/Tundra",
         {0.05f, 0.16f, 0.28f, 1},
         {0.7f, 0.92f, 1, 1}},
    };
    return looks;
}

std::string With(const char* message, const std::string& error) {
    std::string s = message;
    const std::size_t at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, error);
    return s;
}
} // namespace

// The base keeps a reference to the timing, so the config must outlive the service.
PrimaryAdService::PrimaryAdService(engine::Behaviour& host, const AdConfig& config, std::uint32_t seed)
    : AdServiceBase(host, config.Primary, config.Timing, seed) {}

void PrimaryAdService::Initialize() {
    // Also holds after a failed start: a second call does not try again, and the service goes on
    // answering false.
    if (initStarted_) return;
    initStarted_ = true;
    host_.StartRoutine(InitRoutine());
}

engine::Routine PrimaryAdService::InitRoutine() {
    // The network answers its start-up after a moment, like any call over the network.
    co_await engine::WaitForSecondsRealtime(network_.settings().LoadSeconds);
    if (network_.settings().InitFails) {
        engine::Log::Warning("Primary ads: the network did not start");
        co_return;
    }
    initialized_ = true;
    // From here on each slot keeps itself supplied, since closing an ad or failing to open it
    // starts the next load.
    interstitial_.Load();
    rewarded_.Load();
}

AdTask PrimaryAdService::TryShowBanner() {
    return initialized_ ? banner_.TryShow() : AdAnswer(false);
}
void PrimaryAdService::HideBanner() {
    banner_.Hide();
}
AdTask PrimaryAdService::TryShowInterstitial(std::function<void()> onFinishAction) {
    // Needs no test of initialized_: before the first load has succeeded, the slot's loaded flag
    // is false and the try is refused.
    return interstitial_.TryShow(std::move(onFinishAction));
}
AdTask PrimaryAdService::TryShowRewardedAd(std::function<void(bool)> onFinishAction) {
    return rewarded_.TryShow(std::move(onFinishAction));
}

// ---------------------------------------------------------------- interstitial
void PrimaryInterstitial::Load() {
    loaded = false; // the previous ad object goes
    // A new serial retires any routine still waiting from an earlier load, so two loads cannot
    // both deliver.
    s_.host_.StartRoutine(LoadRoutine(++loadSerial_));
}

engine::Routine PrimaryInterstitial::LoadRoutine(int serial) {
    // Tested again after the retry delay, as it is below after the load time. With a load time of
    // 2 s, a first failure at 2 s leads to the next request at 32 s.
    while (serial == loadSerial_) {
        ++s_.stats_.loads;
        co_await engine::WaitForSecondsRealtime(s_.network_.settings().LoadSeconds);
        if (serial != loadSerial_) co_return; // a newer load took over
        const std::string error = s_.network_.LoadError();
        if (error.empty()) {
            loaded = true;
            co_return;
        }
        ++s_.stats_.loadFailures;
        engine::Log::Info(With("interstitial ad failed to load an ad with error : {0}", error));
        co_await engine::WaitForSecondsRealtime(PrimaryAdService::AD_LOAD_DELAY_IN_SECONDS);
    }
}

AdTask PrimaryInterstitial::TryShow(std::function<void()> onFinishAction) {
    AdScreenSc* screen = s_.Screen();
    // A refusal completes at once and leaves the finish action uncalled, so the caller can turn to
    // another service.
    if (!loaded || isInProgress || !screen || screen->Busy()) return AdAnswer(false);
    auto task = std::make_shared<AdAttempt>();
    s_.host_.StartRoutine(ShowRoutine(task, std::move(onFinishAction)));
    return task;
}

engine::Routine PrimaryInterstitial::ShowRoutine(AdTask task, std::function<void()> onFinishAction) {
    isInProgress = true;
    loaded = false;
    AdScreenSc* screen = s_.Screen();
    // The order matters: the screen is tested before it is used, and a creative is taken from the
    // rotation only when the ad gets as far as Show.
    if (s_.network_.OpenFails() || !screen ||
        !screen->Show(AdScreenSc::Kind::Interstitial, s_.NextCreative(HouseLooks()), s_.timing_, {},
                      [this](bool) { Closed(); })) {
        ++s_.stats_.openFailures;
        engine::Log::Info(
            With("Interstitial ad failed to open full screen content with error : {0}", "open failed"));
        // Clears isInProgress, so the wait below is skipped. The finish action still runs and the
        // task ends true, with shown left false.
        Closed();
    } else {
        task->shown = true;
    }
    if (isInProgress) co_await engine::WaitWhile([this] { return isInProgress; });
    if (task->shown) ++s_.stats_.interstitials;
    // Runs before the task is finished, so whoever waits on the task finds the action already
    // done.
    if (onFinishAction) onFinishAction();
    task->Finish(true);
}

void PrimaryInterstitial::Closed() {
    isInProgress = false;
    Load();
}

// ---------------------------------------------------------------- rewarded
void PrimaryRewardedAd::Load() {
    loaded = false;
    s_.host_.StartRoutine(LoadRoutine(++loadSerial_));
}

engine::Routine PrimaryRewardedAd::LoadRoutine(int serial) {
    while (serial == loadSerial_) {
        ++s_.stats_.loads;
        co_await engine::WaitForSecondsRealtime(s_.network_.settings().LoadSeconds);
        if (serial != loadSerial_) co_return;
        const std::string error = s_.network_.LoadError();
        if (error.empty()) {
            loaded = true;
            co_return;
        }
        ++s_.stats_.loadFailures;
        engine::Log::Info(With("Rewarded ad failed to load an ad with error : {0}", error));
        co_await engine::WaitForSecondsRealtime(PrimaryAdService::AD_LOAD_DELAY_IN_SECONDS);
    }
}

AdTask PrimaryRewardedAd::TryShow(std::function<void(bool)> onFinishAction) {
    AdScreenSc* screen = s_.Screen();
    if (!loaded || isInProgress || !screen || screen->Busy()) return AdAnswer(false);
    auto task = std::make_shared<AdAttempt>();
    s_.host_.StartRoutine(ShowRoutine(task, std::move(onFinishAction)));
    return task;
}

engine::Routine PrimaryRewardedAd::ShowRoutine(AdTask task, std::function<void(bool)> onFinishAction) {
    isInProgress = true;
    loaded = false;
    rewardRegistered = false;
    // The number travels with the reward callback, so a late notice can be matched to its own
    // show.
    const int show = ++show_;
    AdScreenSc* screen = s_.Screen();
    const bool opened = !s_.network_.OpenFails() && screen &&
                        screen->Show(
                            AdScreenSc::Kind::Rewarded, s_.NextCreative(HouseLooks()), s_.timing_,
                            [this, show] { s_.host_.StartRoutine(RewardNotice(show)); },
                            [this](bool ranToEnd) { s_.host_.StartRoutine(AfterClose(ranToEnd)); });
    if (!opened) {
        ++s_.stats_.openFailures;
        engine::Log::Info(
            With("Rewarded ad failed to open full screen content with error : {0}", "open failed"));
        rewardRegistered = false;
        isInProgress = false;
        Load();
    } else {
        task->shown = true;
        // Ends one second after the close, when AfterClose clears the flag. Until then
        // rewardRegistered can still change.
        co_await engine::WaitWhile([this] { return isInProgress; });
        ++s_.stats_.rewarded;
    }
    // The flag is copied and cleared before the action runs, so one notice pays once.
    const bool rewarded = rewardRegistered;
    rewardRegistered = false;
    if (rewarded) ++s_.stats_.rewardsEarned;
    if (onFinishAction) onFinishAction(rewarded);
    task->Finish(true);
}

// The network's word that the video was watched comes a little after its end; a word for a show
// that has already been answered is dropped.
engine::Routine PrimaryRewardedAd::RewardNotice(int show) {
    co_await engine::WaitForSecondsRealtime(s_.timing_.RewardNoticeDelay);
    // If the video is closed as it ends, a notice delay of 0.4 s still finds isInProgress set and
    // pays, while 1.5 s comes too late.
    if (show == show_ && isInProgress) rewardRegistered = true;
}

engine::Routine PrimaryRewardedAd::AfterClose(bool ranToEnd) {
    // Counts for the statistics alone; the payment depends on the notice, not on ranToEnd.
    if (!ranToEnd) ++s_.stats_.closedEarly;
    co_await engine::WaitForSecondsRealtime(1.0f); // a reward notice arriving after the close still counts
    // Held until now so that ShowRoutine does not answer early and TryShow refuses a new video
    // during the extra second.
    isInProgress = false;
    Load();
}

// ---------------------------------------------------------------- banner
AdTask PrimaryBanner::TryShow() {
    // Asked again while the view is loading: the answer of that load is the answer.
    if (loadInProgress && pending_ && !pending_->done) return pending_;
    viewExists = true;
    loadInProgress = true;
    pending_ = std::make_shared<AdAttempt>();
    // The routine gets its own hold on the task, so it can still answer its callers after pending_
    // has been replaced by a later try.
    s_.host_.StartRoutine(LoadRoutine(pending_, ++serial_));
    return pending_;
}

engine::Routine PrimaryBanner::LoadRoutine(AdTask task, int serial) {
    ++s_.stats_.loads;
    co_await engine::WaitForSecondsRealtime(s_.network_.settings().LoadSeconds);
    // The flags are left alone here, since they may already belong to a newer load.
    if (serial != serial_ || !viewExists) { // hidden (or asked again) meanwhile
        task->Finish(false);
        co_return;
    }
    const std::string error = s_.network_.LoadError();
    AdScreenSc* screen = s_.Screen();
    loadInProgress = false;
    adLoaded = error.empty() && screen;
    if (adLoaded) {
        screen->ShowBanner(s_.NextCreative(HouseLooks()));
        ++s_.stats_.banners;
        task->shown = true;
    } else {
        // A missing screen counts as a failed load too. There is no timed retry: loadInProgress is
        // false again, so the next TryShow starts a new load.
        ++s_.stats_.loadFailures;
        engine::Log::Info(With("Failed to load banner due to: {0}", error.empty() ? "no ad screen" : error));
    }
    task->Finish(adLoaded);
}

void PrimaryBanner::Hide() {
    if (!viewExists) return;
    viewExists = false;
    loadInProgress = false;
    adLoaded = false;
    // A load still waiting sees the changed serial and answers false instead of showing a banner
    // after the hide.
    ++serial_;
    if (AdScreenSc* screen = s_.Screen()) screen->HideBanner();
}
