#pragma once
// A scene with the partners of souls, pick-ups, boosts and death: statistics and level control,
// pick-up data, soul placement, the pick-up object, the runner (with its boost and death halves),
// tutorial, bird pool, resurrection screen and advertising front, over a fresh memory store.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_CoinSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/scenery/BirdPoolSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/sound/Sound.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SavedKeys.h"
#include "tests/support/ScrambledStoreFixture.h"
#include "tests/support/SoundProbe.h"

#include <vector>

class RunSceneFixture : public ScrambledStoreFixture {
  protected:
    engine::Engine engine;
    Core_SesStatControlSc* ssc = nullptr;
    Core_LevelControlSc* lc = nullptr;
    Core_BoostDataSc* bd = nullptr;
    Core_CoinControlSc* coins = nullptr;
    Core_PickUpMasterSc* pickUp = nullptr;
    Core_CharacterControllerSc* runner = nullptr;
    Core_TutorialControlSc* tutorial = nullptr;
    BirdPoolSc* birds = nullptr;
    Menu_GuiRessurectSc* gui = nullptr;
    AdvertisementsController* ads = nullptr;
    Menu_BtnSc* ressBtn = nullptr;
    Menu_BtnSc* skipBtn = nullptr;
    Menu_BtnSc* rvBtn = nullptr;
    engine::Transform* player = nullptr;
    int runsEnded = 0;
    SoundProbe sound; // what the mixer plays

    void SetUp() override;
    void TearDown() override;

    void Frames(int n) { engine.RunFrames(n); }
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A straight tile along +x from `start` with its rail `length` long (tests/support/scenes/StraightTile).
    Core_Tile_ControlSc* StraightTile(const engine::Vector3& start, float length, int branch = 1);
    // The souls that are out on the track.
    std::vector<Core_CoinSc*> ActiveSouls() const;
    void Lay(Core_Tile_ControlSc* tile, int lane) {
        coins->ProcessTile(Tile{tile->transform(), {}, tile}, lane);
    }
    // Starts the runner's run: alive, at its start speed, a run in progress.
    void StartRun();
};
