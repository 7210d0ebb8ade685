#pragma once
// Talks to the game service for the game: on the desktop that service is LocalGameService, kept in
// the save. Sits on "InAppControl" beside AndroidNativeReciverJs and answers its named messages.
//
// Sign-in: the player's sign-in ("ConnectToPlaySertivce", from the connect pop-ups and the splash
// screen) succeeds unless `SignInFails` is set (a setting, so the failure path can be played);
// "DisconnectToPlaySertivce" signs out. The silent sign-in at start-up signs in a player whose last
// sign-in succeeded ("GC_connected" = 1) and tells the receiver, so a returning player is not shown
// as signed out. Requests while signed out are ignored.
#include "engine/scene/Behaviour.h"
#include "game/services/gameservice/LocalGameService.h"

#include <string>
#include <vector>

class PlatformGameService : public engine::Behaviour {
  public:
    // Runs after the scene controller, so GameInfo and the menu are there.
    static constexpr int ExecutionOrder = 10;

    bool isConnecting = false;
    std::string scoreLeaderboardID = "veldaro_lb_score01";
    std::string distanceLeaderboardID = "veldaro_lb_dist_01";
    // The ids the statistics report, in the order of achievements 1 to 11.
    std::vector<std::string> AchievementIds;
    bool SignInFails = false;
    // Pop-ups that show the two boards and the achievements.
    int LeaderboardsPopUp = 24;
    int AchievementsPopUp = 25;

    static PlatformGameService* Find();

    void Awake() override;
    void Start() override;

    bool SignedIn() const { return signedIn_; }
    // The rank the last posted score took (0 the best), -1 when it stayed off the board.
    int LastScoreRank() const { return lastScoreRank_; }
    LocalGameService& Service() { return service_; }
    // Achievement number (1 to 11) of an id, or 0.
    int AchievementNumber(const std::string& id) const;

    void ConnectToPlaySertivce();
    void DisconnectToPlaySertivce();
    void inBroadcast_GetLeaderboards();
    void inBroadcast_GetAchievements();
    void inBroadcast_GetGiftBox() {}
    void inBroadcast_GetQuestUI() {}
    void inBroadcast_CommitScoreTo_ScoreBoard(int score);
    void inBroadcast_CommitDistanceTo_DistanceBoard(int distance);
    void inBroadcast_CompleteAchivement(std::string achId);
    void inBroadcast_ReportEvent_RunStarted(int) {}
    void inBroadcast_ReportEvent_SoulsCollected(int) {}
    void inBroadcast_ReportEvent_DistanceRunned(int) {}
    void inBroadcast_SendGiftSoul(int) {}
    void inBroadcast_SendGiftGem(int) {}

    static void Describe(engine::TypeBuilder& t);

  private:
    void Initialise();
    void AuthenticateResult(bool success, const std::string& message);
    void CallPopUp(int index);

    LocalGameService service_;
    bool initialised_ = false;
    bool signedIn_ = false;
    int lastScoreRank_ = -1;
};
