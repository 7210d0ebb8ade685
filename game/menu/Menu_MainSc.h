#pragma once
// The three-dimensional main menu between runs ("MenuControl", GameInfo::MainMenu): builds the menu
// scenery and its camera, runs the three-state start button (level-up screen, score screen, menu),
// browses and sells the roster, shows the rolling soul and gem counters and the player level,
// dispatches the menu buttons and paces interstitials. The boost build and the run-start purchase
// are in Menu_MainSc_Build.cpp, the shop in Menu_MainSc_Shop.cpp, the buttons in
// Menu_MainSc_Buttons.cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
class GameObject;
} // namespace engine
#include "game/services/analytics/AnalyticsFwd.h"
class AdvertisementsController;
class Core_SceneControlSc;
class Core_SesStatControlSc;
class Core_LevelControlSc;
class Core_CharacterSubSc;
class Core_CameraSc;
class Core_BoostDataSc;
class Core_CharacterControllerSc;
class Core_CharacteReaderSc;
class Menu_SubMenuSc;
class Menu_StartArrowSc;
class Menu_DimondIndiSc;
class Menu_BtnSc;
class CountryTest;
class Menu_BoostBuildBtn;
struct Character;

class Menu_MainSc : public engine::Behaviour {
  public:
    // After the scene control (which fills GameInfo and starts the first build) and the buttons'
    // owners, before the buttons clear their one-frame flags.
    static constexpr int ExecutionOrder = 10;
    // The roster name of the character that the sibling application unlocks.
    static constexpr const char* PromoCharacterName = "Zirivizo";

    // References found by the wiring routine.
    Core_SceneControlSc* SC = nullptr;
    Core_SesStatControlSc* SSC = nullptr;
    Core_LevelControlSc* LC = nullptr;
    Core_CharacterSubSc* CS = nullptr;
    Core_CameraSc* MCam = nullptr;
    engine::Camera* MenuCam = nullptr;
    Menu_SubMenuSc* SubM = nullptr;
    Menu_StartArrowSc* Arrow = nullptr;
    Core_BoostDataSc* BD = nullptr;
    Core_CharacterControllerSc* CC = nullptr;
    Core_CharacteReaderSc* CR = nullptr;
    Menu_DimondIndiSc* DI = nullptr;
    engine::GameObject* AltarFx = nullptr;   // "Fx_Altar": told to play the character change
    engine::GameObject* MenuFx = nullptr;    // "MenuFx": the altar's effects, shown with the scenery
    engine::GameObject* Pop = nullptr;       // "PopupControl": pop-ups are called by message
    engine::GameObject* ANReciver = nullptr; // "InAppControl": the game-service bridge
    engine::TextMesh* LevelText = nullptr;

    // Scene fields.
    std::vector<engine::Transform*> MenuRootEl;
    std::vector<Menu_BtnSc*> MainMenuBtns;
    std::vector<Menu_BoostBuildBtn*> BoostBtns;
    std::vector<engine::GameObject*> BoostBP;
    std::vector<engine::GameObject*> BoostLocks;
    std::vector<engine::TextMesh*> SoulDisplayElements;
    engine::GameObject* menuParticles = nullptr;
    engine::GameObject* menuGemsParticles = nullptr;
    // The connection flag of buttons 6 to 11: the game's online services are up. The desktop has
    // none, so it stays false and those buttons explain that with pop-up 5.
    bool Connection = false;
    CountryTest* countryTest = nullptr; // the country check, started at every wiring
    // The package id of the promoted sibling application ("Services/Promotion").
    std::string PromoPackage;

    float timeToDelayPlayBtnLock = 1;
    bool TouchConsumed = true;
    int lastSouls = -1000;
    int lastGems = -1000;
    int soulTickTreshold = 4;
    int gemsTickTreshold = 2;
    int chrID = -1;

    // Run-time state.
    int MenuStatus = 0; // 0 menu, 1 score screen after a run, 2 level-up screen after a run
    bool MenuElementsActive = false;
    bool UpperMenu = false;
    float MenuElAnim = 0;
    float MenuUpperAnim = 0;
    std::optional<std::vector<engine::Vector3>> MenuElRootPos;
    float TimeToBlockBtn = 0;
    engine::Vector2 TouchStartPos;
    bool ActiveTouch = false;
    float SipeStatus = 0;
    int soulTick = 0;
    int gemsTick = 0;
    bool BuyCharacterLock = false;
    bool BuyBoostlock = false;
    int LastCharacterLevel = 0;
    bool isFontPreloaded = false;
    bool TempBlock = false; // a sub-menu panel is open
    engine::Transform* SceneMesh = nullptr;
    engine::GameObject* CamAnim = nullptr;
    int ActiveBoostSlots = 0;

    Menu_MainSc();
    ~Menu_MainSc() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Routine IniMainMenuScene(bool AfterRun);
    engine::Routine DeactivateMainMenu();
    void CleanMenu();
    void CallCommercial(float t1, float t2);
    void ReOpenChallange();
    void BuyParticleAnim();
    void UpdateBoostBuild();
    void StartBtnKlick();
    void FreeBuy(int charID);
    engine::Routine BuyBoost();
    engine::Routine BuyCharacter();
    void CheckCrosSPromo();
    void UpdateMenuData();

    // Counted for the program's report and tests.
    int menuBuilds = 0;
    int runStarts = 0;
    int boostSoulsSpent = 0, boostGemsSpent = 0;
    int characterSoulsSpent = 0, characterGemsSpent = 0;
    int charactersBought = 0;
    int commercialCalls = 0;
    bool lastAfterRun = false;

    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine Wiring();
    void FindReferences();
    void FirstRun();
    void LoadScenery();
    void DestroyScenery();
    void UpdateLevelText();
    void UpdateCounters();
    void SwipeTracker();
    void SlideAnimation();
    engine::Routine ButtonMonitor();
    engine::Routine ChangeCharacterByArrow(bool next);
    void GameServiceButton(int index);
    void FreeRewardVideo();
    void ReleaseMenuControls();
    void CallPopUp(int index);
    bool PopUpShown() const;
    bool SignedIn() const;
    bool PromoAppInstalled() const;
    engine::Routine BuyCharacterAnim();
    void SpwnParticle();
    void SpawnGemParricle();
    void ChangeCharacter(bool next);
    Character* ActiveCharacter() const;
    bool ActiveCharacterOwned() const;

    std::unique_ptr<AnalyticsController<>> _analyticsController;
    AdvertisementsController* _advertisementsController = nullptr;
    float prevElAnim_ = 0, prevUpperAnim_ = 0;
    int wiringSerial_ = 0;
};
