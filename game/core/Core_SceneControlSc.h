#pragma once
// Conducts the one scene that holds the menu and the run: at scene start it finds the controllers,
// publishes them in GameInfo and runs the start-up routine that ends in the main menu; it prepares,
// starts and ends runs; every frame it derives the time scale and keeps the force road.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include "game/services/analytics/AnalyticsFwd.h"
class Core_CharacteReaderSc;
class Core_CharacterControllerSc;
class RunnerPresentation;
class Core_CoinControlSc;
class Core_GeneratorSc;
class Core_GuiControlSc;
class Core_LevelControlSc;
class Core_ObjectiveTrackerSc;
class Core_PoolSc;
class Core_SesStatControlSc;
class Core_TutorialControlSc;
class MenuSplashScreen;
class Menu_BackPlateConfigSc;
class Menu_MainSc;

class Core_SceneControlSc : public engine::Behaviour {
  public:
    // The scene start fills the registry: after the character reader, before everything that reads
    // the registry in its own start step.
    static constexpr int ExecutionOrder = -50;

    // Settings made in the scene.
    engine::Transform* PlayerT = nullptr;
    bool DisplayRails = false;
    MenuSplashScreen* SSP = nullptr;
    // The material shared by all force roads; made when the component wakes from the two settings
    // below (shader by name, base colour).
    std::shared_ptr<engine::Material> ForceRoadMat;
    std::string ForceRoadShader = "Veldaro/UnlitFade";
    engine::Color ForceRoadColor{0.3f, 0.85f, 1.0f, 0.5f};

    // Found at scene start by object name.
    Core_PoolSc* PC = nullptr;
    Core_CharacterControllerSc* CC = nullptr;
    RunnerPresentation* Presentation = nullptr; // the runner body's presentation hub
    Core_GuiControlSc* GuiC = nullptr;
    Core_GeneratorSc* GC = nullptr;
    Core_SesStatControlSc* SST = nullptr;
    Core_CoinControlSc* CoinC = nullptr;
    Core_CharacteReaderSc* CR = nullptr;
    Core_ObjectiveTrackerSc* OT = nullptr;
    Core_TutorialControlSc* TC = nullptr;
    Core_LevelControlSc* LC = nullptr;
    engine::GameObject* GameCam = nullptr;
    engine::GameObject* MenuCam = nullptr;
    Menu_BackPlateConfigSc* MB = nullptr;
    Menu_MainSc* MM = nullptr;

    // The resurrection force road, 1 during the grace after a resurrection, then fading.
    float resForceRoads = 0;
    // The force-road material's base colour, captured on first use.
    engine::Color FRcolor;

    Core_SceneControlSc();
    ~Core_SceneControlSc() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Routine GameIni();
    void PreActivateSession();
    engine::Routine ActivateGameSession();
    void DeactivateSession() { DeactivateSession(false); }
    // SesQuit: the player quit from the pause menu (the menu then opens without the after-run screens).
    void DeactivateSession(bool SesQuit);
    void UpdateTimeFlow();
    void UpdateFirceRoadMat();
    void SetSleepTimeout();

    AnalyticsController<>& analytics() { return *_analyticsController; }
    // Runs ended since the scene started.
    int RunsEnded() const { return runsEnded_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindReferences();
    int PlayerLevel() const;

    std::unique_ptr<AnalyticsController<>> _analyticsController;
    // Counts run starts, so a run-start routine notices when its run ended during one of its pauses.
    std::uint64_t runSerial_ = 0;
    int runsEnded_ = 0;
};
