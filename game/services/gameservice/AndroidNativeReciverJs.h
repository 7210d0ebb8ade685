#pragma once
// The game's entry point to the game service, on "InAppControl": each call becomes a named message
// on its own object (PlatformGameService answers them), and the result of every sign-in comes back
// here as "inBroadcast_GameServiceSigned". Gift payments and receipts are entry points for the
// service's callbacks; nothing in the game sends them.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <string>

class AndroidNativeReciverJs : public engine::Behaviour {
  public:
    bool gameServiceSigned = false;

    // The one on "InAppControl", or none.
    static AndroidNativeReciverJs* Find();

    void GetLeaderboards();
    void GetAchivements();
    void GetGiftBox();
    void GetQuests();
    void CommitScoreTo_ScoreBoard(int score);
    void CommitDistanceTo_DistanceBoard(int distance);
    void ReportAchivement(std::string achId);

    void inBroadcast_GameServiceSigned(bool trgState);
    void inBroadcast_GiftPay_Souls(int trgValue);
    void inBroadcast_GiftPay_Gems(int trgValue);
    void inBroadcast_ReciveGift_Souls(int trgValue);
    void inBroadcast_ReciveGift_Gems(int trgValue);

    static void Describe(engine::TypeBuilder& t);

  private:
    void Pay(bool gems, int value);
    void Receive(bool gems, int value);
};
