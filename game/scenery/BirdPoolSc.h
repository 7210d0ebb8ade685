#pragma once
// The birds of the track on "BirdPool": during runs it lets one or two birds wait every 15 s (not
// in the tutorial); soul placement hands it each tile with a bird spot while birds wait, and a
// wooden-zone tile gets a parrot, a lava-zone tile a crow, any other tile none (the bird is used up
// all the same). Free birds wait in one first-in first-out pool per kind; a kind whose pool is
// empty gets a new bird from its template, under this object. Its draws (how many birds, each
// bird's check phase) come from a generator of its own: birds never shift the game's random
// sequence, which lays the track.
#include <random>

#include "engine/scene/Behaviour.h"
#include "game/utils/FifoPool.h"

class BirdSc;
class Core_Tile_ControlSc;
class Core_TutorialControlSc;

class BirdPoolSc : public engine::Behaviour {
  public:
    static constexpr float FirstBirdsAfter = 30;
    static constexpr float BirdsEvery = 15;

    FifoPool<BirdSc> ParrotPool;
    FifoPool<BirdSc> CrowPool;
    int PendingBirds = 0;
    Core_TutorialControlSc* TC = nullptr;
    engine::GameObject* ParrotPref = nullptr;
    engine::GameObject* CrowPref = nullptr;

    void Start() override;

    void GetBirds();
    void FetchBird(Core_Tile_ControlSc* TrgTile);
    void ReturnBird(BirdSc* TrgBird);
    void ReturnAllBirds();

    static void Describe(engine::TypeBuilder& t) {
        t.Field("ParrotPref", &BirdPoolSc::ParrotPref);
        t.Field("CrowPref", &BirdPoolSc::CrowPref);
        t.Method("GetBirds", &BirdPoolSc::GetBirds);
        t.Method("ReturnAllBirds", &BirdPoolSc::ReturnAllBirds);
    }

  private:
    BirdSc* Take(int type);
    std::minstd_rand random_{20261225u};
};
