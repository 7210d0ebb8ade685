#pragma once
// Placeholder for GameInfo, the class-wide registry of the scene control (run lifecycle). Holds
// only the members the track and the collectibles use; the scene control replaces this file with
// the real registry.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

#include <vector>

class Core_Tile_ControlSc;
class Core_PoolSc;
class Core_CharacterControllerSc;
class Core_CoinControlSc;

class GameInfo {
  public:
    static inline bool SessionInProgress = false;
    static inline bool Debug_DisplayRails = false;
    static inline engine::Transform* PlayerT = nullptr;
    static inline Core_CharacterControllerSc* PlayerSc = nullptr;
    static inline Core_PoolSc* Pool = nullptr;
    static inline std::vector<Core_Tile_ControlSc*> RunPath_Main;
    static inline std::vector<Core_Tile_ControlSc*> RunPath_Sub_Left;
    static inline std::vector<Core_Tile_ControlSc*> RunPath_Sub_Right;
    static inline float ForceRoads = 0;
    // The runner's body point (character point = its position + 0.11 up).
    static inline engine::Transform* CharT = nullptr;
    static inline Core_CoinControlSc* CoinControl = nullptr;
    static inline float Coin_BoostMagnet = 0;       // the magnet's remaining time
    static inline engine::Vector3 Coin_CoinAnimTrg; // viewport point of the HUD's soul counter
    static inline int RVRessurectCount = 0;         // video resurrections since the last score screen
    static inline float TimeFlow = 1;
    static inline float TimeSlowMo = 0;

    // Scratch transform for computing headings; created in the active scene on first use.
    static engine::Transform* LookatHelper();
    // Forgets scene references (the scene they lived in is gone).
    static void Reset();
};
