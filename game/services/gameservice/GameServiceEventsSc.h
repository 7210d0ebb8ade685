#pragma once
// Game-service events and quest rewards, on "InAppControl". ReportEvent turns an event into its
// named message on the object; QuestAccepted and ProcessQuestReward are the service's quest
// callbacks.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <string>

class Core_SesStatControlSc;
class PopUpControlSc;

enum class GSEventType { RunStarted = 0, SoulsCollected = 1, DistanceRunned = 2 };

class GameServiceEventsSc : public engine::Behaviour {
  public:
    Core_SesStatControlSc* SSC = nullptr;
    PopUpControlSc* PopC = nullptr;
    // The quest whose reward pays 500 souls and 3 gems.
    std::string QuestRewardId = "veldaro_quest_reward_01";

    static GameServiceEventsSc* Find();

    void Start() override;
    void ReportEvent(GSEventType type, int val);
    void QuestAccepted();
    engine::Routine ProcessQuestReward(std::string Reward);

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindPartners();
};
