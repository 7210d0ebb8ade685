#pragma once
// The analytics service over the scene's AnalyticsSc ("Analytics"). Custom events go out only
// while that object exists and has analytics enabled; tutorial codes and level-ups go whenever it
// exists. Event and parameter names are the enumeration's value names.
#include "game/services/analytics/IAnalyticsService.h"

class AnalyticsSc;

class SdkAnalyticsService : public IAnalyticsService {
  public:
    void SendTutorialStarted() override;
    void SendTutorialFinished() override;
    void SendTutorialSkipped() override;
    void SendTutorialStep(int step) override;
    void SendEvent(AnaliticEventID eventID) override;
    // Throws std::logic_error "Wrong type given for event data <type>" unless the data is SdkEventData.
    void SendEvent(AnaliticEventID eventID, const IAnalyticsEventData& eventData) override;
    void SendLevelUp(int newLevel) override;

    // The service's object, looked up once and kept while it lives (a new scene's is looked up anew).
    static AnalyticsSc* Sdk();
    static void ForgetSdk();
    bool IsEnabled() const;
};
