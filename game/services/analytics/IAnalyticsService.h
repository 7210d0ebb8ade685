/*
 * Separates the game's analytics calls from whatever delivers them: tutorial progress and
 * level-ups have calls of their own, and the rest goes through SendEvent by id, with or without
 * parameters.
 */
#pragma once
// The analytics service the game's front talks to.
#include "game/services/analytics/AnalyticsEvents.h"

class IAnalyticsEventData;

class IAnalyticsService {
  public:
    virtual ~IAnalyticsService() = default;
    virtual void SendTutorialStarted() = 0;
    virtual void SendTutorialFinished() = 0;
    virtual void SendTutorialSkipped() = 0;
    virtual void SendTutorialStep(int step) = 0;
    virtual void SendEvent(AnaliticEventID eventID) = 0;
    virtual void SendEvent(AnaliticEventID eventID, const IAnalyticsEventData& eventData) = 0;
    virtual void SendLevelUp(int newLevel) = 0;
};
