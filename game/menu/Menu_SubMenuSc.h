#pragma once
// The sliding sub-menu panel on "MenuControl": one sub-menu at a time (a boost slot's list, the
// level menu, the score menu, the level-up menu). Builds the scrolling list of the boosts the
// player's level offers, puts a chosen boost into the open slot or takes it out, and points the
// panel's arrow at the button that opened it.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "game/collectibles/BoostData.h"

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine
class Menu_MainSc;
class Menu_BtnSc;
class Core_BoostDataSc;
class Core_LevelControlSc;
class Menu_DimondIndiSc;
class Core_CharacterControllerSc;

class Menu_SubMenuSc : public engine::Behaviour {
  public:
    enum Menu { None = 0, BoostList = 1, LevelMenu = 2, ScoreMenu = 3, LevelUpMenu = 4 };

    int ActiveMenu = 0;
    engine::Transform* SlideM = nullptr;
    bool SubBaseActive = false;
    engine::Camera* MenuCam = nullptr;
    engine::Transform* Arrow = nullptr;
    int LastTrgSlot = 0;
    engine::Transform* ArrayRoot = nullptr;
    float ArrayRootStartPoint = 0;
    float ArrayRootActivePoint = 0;
    float ArrayMaxClampP = 0;
    float AnchorSlide = 0;
    bool ActiveSliding = false;
    engine::Vector2 StartPointSliding;
    engine::Vector2 ArrayBounds{0, 1};
    float RowSpacing = 0.11f; // world units between list rows, from the first row down
    engine::GameObject* BoostDataSlotP = nullptr;
    std::vector<engine::Transform*> TempArray;
    std::vector<Menu_BtnSc*> BtnsArray, BtnsArray2;
    std::vector<BoostData> ActiveBoostarray;
    engine::Transform* SliderIndi = nullptr;
    engine::GameObject* SliderBack = nullptr;
    std::vector<engine::MeshRenderer*> BackPlates;
    std::vector<engine::MeshRenderer*> ScoreMenuElements;
    engine::GameObject* ScoreIndi = nullptr;
    std::vector<engine::MeshRenderer*> CharMenuElements;
    engine::GameObject* LevelIndi = nullptr;
    engine::GameObject* LevelUpIndi = nullptr;
    engine::TextMesh* MenuHeader = nullptr;
    std::vector<std::string> BtnMats; // picture paths of the row button looks: use, remove, active
    Menu_MainSc* MM = nullptr;
    Core_BoostDataSc* BD = nullptr;
    Core_LevelControlSc* LC = nullptr;
    Menu_DimondIndiSc* DM = nullptr;
    Core_CharacterControllerSc* CC = nullptr;

    void Awake() override;
    void Update() override;

    void GetBoost(int TrgSlot, engine::Vector3 ArrowPoint);
    void GetCharMenu(engine::Vector3 ArrowPoint);
    void GetScoreMenu();
    void GetLevelUpMenu();
    void CloseMenus();
    void DeactivateAll();
    void SetBtn(engine::Transform* btnTrn, int btnType);
    void SetArrow(engine::Vector3 TrgPos);

    static void Describe(engine::TypeBuilder& t);

  private:
    void Wire();
    void ActivateSubMenuBase();
    void DeactivateSubMenuBase();
    void IniBoostArray();
    void RemoveBoostArray();
    void HideLevelMenu();
    void HideScoreMenu();
    void HideLevelUpMenu();
    void ShowBackPlates(bool on);
    void ParkArrow();
    void Scroll();
    void RowClicks();
    void WindowTest();
    void ScrollIndicator();
    float ListHeight() const;
    bool baseRecorded_ = false;
};
