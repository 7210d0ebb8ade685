#pragma once
// The level-up screen after a run that raised the level: the objectives just completed fill one
// after the other, 14 progress dots light one by one with three stars on the way, and the rewards of
// the level just reached appear one second apart. The sub-menu controller opens it with
// AnimateLevelUp and closes it with DeactivateMenu.
#include "engine/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/levels/LevelScreenParts.h"

#include <memory>
#include <vector>

class Core_CharacteReaderSc;
class Core_ObjectiveTrackerSc;
class Menu_ObjectiveDisplaySc;

class Menu_LevelUpSc : public engine::Behaviour {
  public:
    engine::GameObject* BackPlate = nullptr;
    std::vector<Menu_ObjectiveDisplaySc*> ObjectiveDisplay;
    std::vector<engine::TextMesh*> CurLevel, NextLevel, LevelRewardText;
    engine::GameObject* RewardObj = nullptr;      // template of a reward slot
    engine::GameObject* rewardParticle = nullptr; // template, optional
    engine::AnimationCurve scaleAnim;
    std::vector<engine::MeshFilter*> Dots;
    std::vector<std::shared_ptr<engine::Mesh>> DotM;
    std::vector<engine::MeshFilter*> Stars;
    std::vector<std::shared_ptr<engine::Mesh>> StarsM;

    int TrgDots = 0;
    int CurrentDots = 0;
    std::array<bool, 3> StarStatus{};

    Core_LevelControlSc* LC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    Core_CharacteReaderSc* CR = nullptr;
    Core_ObjectiveTrackerSc* OT = nullptr;
    engine::Camera* MenuCam = nullptr;

    std::vector<engine::GameObject*> slots;
    std::vector<AnimatedRewardObject> rewardAnims;

    void Update() override;
    engine::Routine AnimateLevelUp();
    void StartAnimateLevelUp() { StartRoutine(AnimateLevelUp()); }
    void CallPopUp();
    void UpdateLevelStatus();
    engine::Routine UpdateObjectives();
    void CheckInitialize();
    engine::Routine UpdateRewards();
    void AnimateRewards(float dt);
    void DeactivateMenu();
    void UpdateDots(float dt);
    void UpdateStars();

    static void Describe(engine::TypeBuilder& t);

  private:
    float dotTimer_ = 0;
    // The new level's pop-up is asked for half a second in; a screen closed before then asks on
    // its way out, so a quick tap never loses it (the pop-up controller queues it).
    bool popUpDue_ = false;
};
