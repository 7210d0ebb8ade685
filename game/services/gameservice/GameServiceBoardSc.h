#pragma once
// The game service's own screens, shown as pop-ups: the two leaderboards, or the achievements.
// Writes its text into the pop-up's "Pop_Text2" when the pop-up is made, from the save.
#include "engine/scene/Behaviour.h"

#include <string>

class LocalGameService;

class GameServiceBoardSc : public engine::Behaviour {
  public:
    enum Kind { Leaderboards = 0, Achievements = 1 };
    int Board = Leaderboards;

    void Awake() override;

    // The screens' texts (rich text), also for tests.
    static std::string LeaderboardsText(const LocalGameService& service);
    static std::string AchievementsText(const LocalGameService& service);

    static void Describe(engine::TypeBuilder& t) { t.Field("Board", &GameServiceBoardSc::Board); }
};
