#pragma once
// The pause of a run, on "GameGui": the pause button (also Escape and the window losing focus) stops
// time smoothly and opens the pause screen with the run's score, souls and distance, the level line
// and the next level's objectives, a resume button, a menu button that asks before quitting, and
// the sound switches. Resuming closes the screen and lets time ramp back up after one second of real
// time. The same component pauses the run for the tutorial's morph lesson and reopens the screen
// after a rewarded video started from a challenge skip.
//
// Time stops only through GameInfo::TimeFlow, which the scene control turns into the time scale.
//
// Frame of the screen: "Menu_BackPlate" is turned half round about its vertical axis, so its local +x
// runs to screen left (the frame the side elements' limits are written in); its texts turn back.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Camera;
class TextMesh;
} // namespace engine
class Core_CharacterControllerSc;
class Core_LevelControlSc;
class Core_SceneControlSc;
class Core_SesStatControlSc;
class Core_TutorialControlSc;
class Menu_BtnPopSc;
class Menu_BtnSc;
class Menu_ObjectiveDisplaySc;

class TempPauseBtn : public engine::Behaviour {
  public:
    // The side elements keep at least this far from the screen's centre (local x).
    static constexpr float SideLimit = 0.26f;
    // A release waits this long in real time before time ramps up again.
    static constexpr float ReleaseDelay = 1.0f;

    float TimeScale = 1;
    bool PouseTimeSwitch = false;
    bool pauseAfterFocusLost = false;
    Menu_BtnSc* pauseBtn = nullptr;
    Menu_BtnSc* resBtn = nullptr;
    Menu_BtnSc* menuBtn = nullptr;
    engine::GameObject* ConfPop = nullptr;
    std::vector<Menu_BtnPopSc*> ConfBtns; // [0] yes, [1] no
    bool confirmation = false;
    bool clickSwitch = false;
    engine::GameObject* skipPopUp = nullptr;
    engine::Transform* Menu_BackPlate = nullptr;
    engine::Transform* SourceScale = nullptr;
    engine::Camera* Cam = nullptr;
    std::vector<engine::TextMesh*> MenuElements; // [0] score, [1] souls, [2] distance, [3] [4] level line
    std::vector<Menu_ObjectiveDisplaySc*> ObjectiveDisplay;
    std::vector<engine::Transform*> sideElements;
    bool PuseReleaseCancel = false;
    bool IsActive = false;
    engine::GameObject* MorphGO = nullptr;
    Menu_BtnPopSc* MorphBtn = nullptr;
    bool MorphSplashActive = false;
    engine::GameObject* TutAnims = nullptr;
    Core_TutorialControlSc* Tutorial = nullptr;

    Core_CharacterControllerSc* CC = nullptr;
    Core_SceneControlSc* SC = nullptr;
    Core_SesStatControlSc* SS = nullptr;
    Core_LevelControlSc* LC = nullptr;
    engine::GameObject* mMenu = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    engine::Routine StartUp();
    void IniPauseMenu();
    void DeactivatePauseMenu();
    void PauseRelease() { StartRoutine(PauseRelease(false)); }
    engine::Routine PauseRelease(bool fast);
    void ReOpenChallange() { PauseRelease(); }
    void IniTutMorphSplash();
    void DeactivateTutMorphSplash();
    void EndRewardedCallback();
    void ApplayMenuData();
    void ScalePauseWindow();
    void UpdateTime();

    // The pause screen is up (time stopped or stopping for it).
    bool Paused() const { return PouseTimeSwitch; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void UpdateButtons();
    void FindReferences();
    bool RunnerAlive() const;
    bool TutorialRunning() const;
    void PinSideElements();
};
