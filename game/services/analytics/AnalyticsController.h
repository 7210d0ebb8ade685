/*
 * Translates game events into calls on an IAnalyticsService. Tutorial steps and level-ups have
 * service calls of their own; the other events become an AnaliticEventID, with a freshly filled
 * TEventData where there are parameters. Parameter keys come from NameOf, so the enumeration's
 * names are the single source of the key text. Nothing is kept between calls, so they may come in
 * any order, and filters such as "no gems, no event" sit here, before the service is reached.
 */
#pragma once
// The game's front to analytics: one operation per game event, each building its event over the
// service. Fronts hold nothing but their service, so every component makes its own:
//   AnalyticsController<>().LevelUp(level);
#include "game/collectibles/BoostPower.h"
#include "game/death/TriggerType.h"
#include "game/services/ads/IAdService.h"
#include "game/services/analytics/AnalyticsFwd.h"
#include "game/services/analytics/SdkAnalyticsService.h"
#include "game/services/analytics/SdkEventData.h"

#include <memory>
#include <span>
#include <string>

// TEventData must be default-constructible, offer the Add overloads and derive from
// IAnalyticsEventData. With the default service it must also be an SdkEventData, since
// SdkAnalyticsService throws on any other type.
template <class TEventData> class AnalyticsController {
  public:
    AnalyticsController() : analyticsService(std::make_shared<SdkAnalyticsService>()) {}
    // The service must not be null: no operation checks it before calling through.
    explicit AnalyticsController(std::shared_ptr<IAnalyticsService> service)
        : analyticsService(std::move(service)) {}

    void TutorialStarted() { analyticsService->SendTutorialStarted(); }
    void TutorialStepComplete(int tutorialStep) {
        // Only positive numbers may pass as steps, because the service's other tutorial codes
        // share the same number: 0 would read as skipped, -1 as started and -2 as finished.
        if (tutorialStep > 0) analyticsService->SendTutorialStep(tutorialStep);
    }
    void SkipTutorial() { analyticsService->SendTutorialSkipped(); }
    void TutorialComplete() { analyticsService->SendTutorialFinished(); }
    void LevelUp(int newLevel) { analyticsService->SendLevelUp(newLevel); }

    void PlayerDeath(TriggerType triggerType) {
        TEventData data;
        data.Add(NameOf(AnaliticEventParamID::ObstacleType), std::string(TriggerTypeName(int(triggerType))));
        analyticsService->SendEvent(AnaliticEventID::Death, data);
    }
    void SessionStart(const std::string& characterName, std::span<const BoostPower> activeBoosters) {
        TEventData data;
        data.Add(NameOf(AnaliticEventParamID::Name), characterName);
        analyticsService->SendEvent(AnaliticEventID::SessionStart, data);
        // One UseBooster event follows SessionStart for each real booster, in the order given. A
        // list of None and one other power sends two events in all: SessionStart and a single
        // UseBooster.
        for (BoostPower power : activeBoosters) {
            if (power == BoostPower::None) continue;
            TEventData boost;
            boost.Add(NameOf(AnaliticEventParamID::Name), std::string(BoostPowerName(power)));
            analyticsService->SendEvent(AnaliticEventID::UseBooster, boost);
        }
    }
    void SessionEnd(int score, float distance, int souls) {
        TEventData data;
        // The argument's type picks the Add overload, so score and souls go in as integers and
        // distance as a float.
        data.Add(NameOf(AnaliticEventParamID::Score), score);
        data.Add(NameOf(AnaliticEventParamID::Distance), distance);
        data.Add(NameOf(AnaliticEventParamID::Souls), souls);
        analyticsService->SendEvent(AnaliticEventID::SessionEnd, data);
    }
    void RewardedVideoShown(AdsPlacement placement) {
        TEventData data;
        data.Add(NameOf(AnaliticEventParamID::Placement), std::string(AdsPlacementName(placement)));
        analyticsService->SendEvent(AnaliticEventID::RewardedVideo, data);
    }
    void UnlockCharacter(const std::string& characterName) {
        TEventData data;
        data.Add(NameOf(AnaliticEventParamID::Name), characterName);
        analyticsService->SendEvent(AnaliticEventID::UnlockCharacter, data);
    }
    void GameServiceConnect() { analyticsService->SendEvent(AnaliticEventID::GameServiceConnect); }
    void OpenLeaderboards() { analyticsService->SendEvent(AnaliticEventID::OpenLeaderboards); }
    void ShareScreenShot() { analyticsService->SendEvent(AnaliticEventID::ShareScreenShot); }
    void GemsOperation(GemsOperationType operationType, GemsPlacement placement, int gems) {
        // An amount of zero or less sends nothing. Spending is told by operationType, so pass the
        // amount as a positive number: a spend of 50 is Spend with 50, not -50.
        if (gems <= 0) return;
        TEventData data;
        data.Add(NameOf(AnaliticEventParamID::Type), std::string(NameOf(operationType)));
        data.Add(NameOf(AnaliticEventParamID::Placement), std::string(NameOf(placement)));
        data.Add(NameOf(AnaliticEventParamID::Gems), gems);
        analyticsService->SendEvent(AnaliticEventID::GemsOperation, data);
    }

    std::shared_ptr<IAnalyticsService> analyticsService;
};
