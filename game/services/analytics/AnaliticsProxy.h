#pragma once
// The older analytics layer: collects an event's attributes, writes the log line and forgets them
// (nothing leaves the game through it).
#include <map>
#include <string>

class AnaliticsProxy {
  public:
    static void SendRaceEnd(const std::string& character, int souls, int gems, int totalSouls, int totalGems);
    static void SendTapCrossPromoOnStart(const std::string& name, bool isPressed, bool isReward);
    static void SendTapCrossPromoOnGame(const std::string& name, bool isPressed, bool isReward);
    // Once per process, and only while the plain preference "kqoisInstalled" is 0 (it becomes 1).
    static void SendCrossPromoInstall();
    static void SendExceptionMessage(const std::string& stackTrace);
    static void Reset();

    static constexpr const char* RaceEndTag = "RaceEnd";
    static constexpr const char* CrossPromoStartTag = "CrossPromoStartScreen";
    static constexpr const char* CrossPromoGameTag = "CrossPromoGameScreen";
    static constexpr const char* CrossPromoInstallTag = "CrossPromoInstall";
    static constexpr const char* ExceptionTag = "ExceptionMessage";

  private:
    static void TapCrossPromo(const char* tag, const std::string& name, bool isPressed, bool isReward);
    static inline std::map<std::string, std::string> attributes;
    static inline bool installSent = false;
};
