#pragma once
// The class-wide registry: the central controllers of the scene, the runner's route, and the run's
// shared flags and factors. The scene control fills the references when the scene starts; other
// components read them from their own start step on (so they must start after it).
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
}

class Core_CharacterControllerSc;
class Core_CharacterSubSc;
class Core_CoinControlSc;
class Core_PoolSc;
class Core_Tile_ControlSc;
class Menu_MainSc;

class GameInfo {
  public:
    // A run is in progress (from the run start to DeactivateSession).
    static inline bool SessionInProgress = false;
    // Tiles draw their rails as debug lines.
    static inline bool Debug_DisplayRails = false;
    // Menu buttons ignore presses.
    static inline bool BtnBlock = false;

    // The runner's rail-following object: position and heading on the track.
    static inline engine::Transform* PlayerT = nullptr;
    // The runner's visible body (lateral offset, jump height).
    static inline engine::Transform* CharT = nullptr;
    static inline Core_CharacterControllerSc* PlayerSc = nullptr;
    static inline Core_CharacterSubSc* PlayerSubSc = nullptr;
    static inline Core_PoolSc* Pool = nullptr;
    static inline Core_CoinControlSc* CoinControl = nullptr;
    static inline engine::Camera* GuiCamera = nullptr;
    static inline engine::Camera* MainCamera = nullptr;
    static inline Menu_MainSc* MainMenu = nullptr;

    // Resurrections paid with a rewarded video since the last score screen.
    static inline int RVRessurectCount = 0;

    // The tiles of the current route in running order ([0] is the tile being run), and the tiles of
    // the two branches behind a pending junction.
    static inline std::vector<Core_Tile_ControlSc*> RunPath_Main;
    static inline std::vector<Core_Tile_ControlSc*> RunPath_Sub_Left;
    static inline std::vector<Core_Tile_ControlSc*> RunPath_Sub_Right;

    // Force-road strength: tiles show their force road while it is above 0.
    static inline float ForceRoads = 0;
    // Run speed factor of the time scale (the pause ramps it). 1 outside runs; it starts at 1 so
    // that components used without a scene control run at normal speed.
    static inline float TimeFlow = 1;
    // Slow-motion amount: 0 none, 1 frozen.
    static inline float TimeSlowMo = 0;
    // Viewport point (depth 1) a collected soul flies to.
    static inline engine::Vector3 Coin_CoinAnimTrg;
    // Remaining magnet time.
    static inline float Coin_BoostMagnet = 0;

    // Scratch transform for computing headings, made in the active scene on first use (again after
    // that scene is gone).
    static engine::Transform* LookatHelper();

    // Everything back to its start value; the route lists are emptied. For a fresh scene in tests
    // and tools: the registry otherwise lives as long as the process.
    static void Reset();
};
