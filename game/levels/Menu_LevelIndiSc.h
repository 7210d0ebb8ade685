#pragma once
// The level panel of the character menu. Tab 0: the level's progress dots and stars, the next
// level's rewards and objectives. Tab 1: the upgrade status of the six pick-up rows. The sub-menu
// controller refreshes it with Ini each time the character menu opens.
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/levels/LevelScreenParts.h"

#include <memory>
#include <vector>

class Core_CharacteReaderSc;
class Core_ObjectiveTrackerSc;
class Menu_BtnSc;
class Menu_ObjectiveDisplaySc;

class Menu_LevelIndiSc : public engine::Behaviour {
  public:
    static constexpr float SlotY = -0.762f;

    std::vector<engine::MeshFilter*> Dots;
    std::vector<std::shared_ptr<engine::Mesh>> DotM;
    std::vector<engine::MeshFilter*> Stars;
    std::vector<std::shared_ptr<engine::Mesh>> StarsM;
    std::vector<engine::TextMesh*> CurLevel, NextLevel, LevelRewardText;
    engine::GameObject* RewardObj = nullptr;
    std::vector<Menu_ObjectiveDisplaySc*> ObjectiveDisplay;
    std::vector<Menu_BtnSc*> Btns;             // the two tab buttons, each with a child "Text"
    std::vector<engine::GameObject*> submenus; // the two tab bodies
    std::vector<engine::Transform*> PickUpStatusHolders;
    engine::TextMesh* characterNameInCharacterView = nullptr;

    int TrgDots = 0;
    int CurrentDots = 0;
    std::array<bool, 3> StarStatus{};
    int tab = 0;

    Core_LevelControlSc* LC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    Core_CharacteReaderSc* CR = nullptr;
    Core_ObjectiveTrackerSc* OT = nullptr;
    engine::Camera* MenuCam = nullptr;
    std::vector<engine::GameObject*> slots;

    void Start() override { CheckInitialize(); }
    void Update() override;
    void Ini();
    void ChangeMenus();
    void CheckInitialize();
    void UpdatePickUpStatus();
    void Updatebtns();
    void SwapBtnMat(bool t);
    void UpdateObjectives();
    engine::Routine AnimNextLevel();
    engine::Routine UpdateRewards();
    void UpdateLevelStatus(int TrgLev, int Prog);
    void UpdateName();
    void UpdateStars();
    void UpdateDots();

    static void Describe(engine::TypeBuilder& t);

  private:
    bool initialized_ = false;
    std::array<std::shared_ptr<engine::Material>, 2> btnMats_;
    std::array<engine::Color, 2> btnTextColours_;
    bool swapped_ = false;
};
