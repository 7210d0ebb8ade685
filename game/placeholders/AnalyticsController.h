/*
 * Turns each analytics call into a text and a number appended to one static list. Because Log
 * belongs to the class, every instance writes to the same history, and it grows until somebody
 * clears it. Calls with nothing to report, such as a gem operation of zero, leave no entry.
 */
#pragma once
// Placeholder for the analytics front: remembers the events it was asked to send, in order. The
// analytics layer replaces it.
// Replaced by: AnalyticsController, AnaliticsProxy
#include "game/collectibles/BoostPower.h"

#include <array>
#include <string>
#include <vector>

enum class GemsOperationType { Recieve = 0, Spend = 1 };
// Values start at 1, so a zero matches no placement and gets an empty name.
enum class GemsPlacement {
    Resurection = 1,
    BuyCharacter = 2,
    BuyBoost = 3,
    FBLink = 4,
    Pickup = 5,
    QuestReward = 6,
    LevelReward = 7,
    Skip = 8
};

class AnalyticsController {
  public:
    // The meaning of value depends on the event: gems, trigger type, level, step or score.
    struct Sent {
        std::string event;
        int value;
    };
    static inline std::vector<Sent> Log;

    // Spending 50 on BuyBoost logs "GemsOperation Spend BuyBoost" with 50. The amount stays
    // positive; the direction is only in the text.
    void GemsOperation(GemsOperationType op, GemsPlacement placement, int gems) {
        if (gems <= 0) return;
        Log.push_back({std::string("GemsOperation ") +
                           (op == GemsOperationType::Spend ? "Spend " : "Recieve ") + Name(placement),
                       gems});
    }
    void UnlockCharacter(const std::string& name) { Log.push_back({"UnlockCharacter " + name, 0}); }
    void PlayerDeath(int triggerType) { Log.push_back({"PlayerDeath", triggerType}); }
    void LevelUp(int level) { Log.push_back({"LevelUp", level}); }
    void TutorialStarted() { Log.push_back({"TutorialStarted", -1}); }
    // Steps of 0 or below are not logged.
    void TutorialStepComplete(int step) {
        if (step > 0) Log.push_back({"TutorialStep", step});
    }
    void TutorialComplete() { Log.push_back({"TutorialComplete", -2}); }
    void SkipTutorial() { Log.push_back({"SkipTutorial", 0}); }
    // The boosts are accepted but not recorded.
    void SessionStart(const std::string& characterName, const std::array<BoostPower, 4>&) {
        Log.push_back({"SessionStart " + characterName, 0});
    }
    // Only the score is kept.
    void SessionEnd(int score, float, int) { Log.push_back({"SessionEnd", score}); }

  private:
    // These strings become part of the logged event, so changing one changes what readers of Log
    // must match.
    static const char* Name(GemsPlacement p) {
        switch (p) {
        case GemsPlacement::Resurection:
            return "Resurection";
        case GemsPlacement::BuyCharacter:
            return "BuyCharacter";
        case GemsPlacement::BuyBoost:
            return "BuyBoost";
        case GemsPlacement::FBLink:
            return "FBLink";
        case GemsPlacement::Pickup:
            return "Pickup";
        case GemsPlacement::QuestReward:
            return "QuestReward";
        case GemsPlacement::LevelReward:
            return "LevelReward";
        case GemsPlacement::Skip:
            return "Skip";
        }
        // Reached only by a value outside the enumerators.
        return "";
    }
};

// Placeholder for the older analytics proxy: the run-end attributes, remembered.
class AnaliticsProxy {
  public:
    // Counts calls; the arguments are dropped.
    static inline int RaceEnds = 0;
    static void SendRaceEnd(const std::string&, int, int, int, int) { ++RaceEnds; }
};
