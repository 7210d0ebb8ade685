#pragma once
// Placeholder for the analytics front: remembers the events it was asked to send, in order. The
// analytics layer replaces it.
#include "game/collectibles/BoostPower.h"

#include <array>
#include <string>
#include <vector>

enum class GemsOperationType { Recieve, Spend };
enum class GemsPlacement { FBLink, Resurection, PickUp, LevelReward };

class AnalyticsController {
  public:
    struct Sent {
        std::string event;
        int value;
    };
    static inline std::vector<Sent> Log;

    void GemsOperation(GemsOperationType op, GemsPlacement placement, int gems) {
        Log.push_back({std::string("GemsOperation ") +
                           (op == GemsOperationType::Spend ? "Spend " : "Recieve ") + Name(placement),
                       gems});
    }
    void PlayerDeath(int triggerType) { Log.push_back({"PlayerDeath", triggerType}); }
    void LevelUp(int level) { Log.push_back({"LevelUp", level}); }
    void SessionStart(const std::string& characterName, const std::array<BoostPower, 4>&) {
        Log.push_back({"SessionStart " + characterName, 0});
    }
    void SessionEnd(int score, float, int) { Log.push_back({"SessionEnd", score}); }

  private:
    static const char* Name(GemsPlacement p) {
        switch (p) {
        case GemsPlacement::FBLink:
            return "FBLink";
        case GemsPlacement::Resurection:
            return "Resurection";
        case GemsPlacement::LevelReward:
            return "LevelReward";
        default:
            return "PickUp";
        }
    }
};

// Placeholder for the older analytics proxy: the run-end attributes, remembered.
class AnaliticsProxy {
  public:
    static inline int RaceEnds = 0;
    static void SendRaceEnd(const std::string&, int, int, int, int) { ++RaceEnds; }
};
