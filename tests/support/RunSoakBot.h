#pragma once
// A bot that plays whole runs on a straight test track with the real souls, pick-ups, boosts, death
// and resurrection screen: it steers into the lane of the souls ahead, morphs when the meter is
// full, meets obstacles of every type the tile content uses, and (as a setting) resurrects with gems
// while it can, otherwise skips. It keeps the figures the headless report shows per run.
#include "tests/support/RunSceneFixture.h"

#include <array>
#include <string>
#include <vector>

struct SoakRunReport {
    int score = 0;
    int souls = 0;
    int shards = 0;
    std::array<int, Core_PickUpMasterSc::Kinds> pickUps{};
    int formsStarted = 0;
    std::array<int, TriggerTypeCount> deathsByType{};
    int resurrections = 0;
    int savedSouls = 0; // totals in the store after the run
    int savedGems = 0;
    std::string ToText() const;
};

class RunSoakBot {
  public:
    bool ResurrectWithGems = true;
    float ObstacleChance = 0.25f; // per tile
    float MissChance = 0.1f;      // the bot fails to dodge an obstacle it meets
    float MaxRunSeconds = 180;

    // Every obstacle type met (dodged or not) and the gems paid, over all runs.
    std::array<int, TriggerTypeCount> met{};
    int gemsPaid = 0;
    int soulsEarned = 0;
    int gemsPicked = 0;

    RunSoakBot(engine::Engine& engine, Core_SesStatControlSc* ssc, Core_CoinControlSc* coins,
               Core_PickUpMasterSc* pickUp, Core_CharacterControllerSc* runner, Menu_GuiRessurectSc* gui,
               Menu_BtnSc* ressBtn, Menu_BtnSc* skipBtn, engine::Transform* player);

    SoakRunReport PlayRun();

  private:
    struct TrackTile {
        Core_Tile_ControlSc* tile;
        int obstacle; // trigger type, or -1
        bool met;
    };
    void BuildTileAhead();
    void Step(float dt);
    void EndRun();

    engine::Engine& engine_;
    Core_SesStatControlSc* ssc_;
    Core_CoinControlSc* coins_;
    Core_PickUpMasterSc* pickUp_;
    Core_CharacterControllerSc* runner_;
    Menu_GuiRessurectSc* gui_;
    Menu_BtnSc* ressBtn_;
    Menu_BtnSc* skipBtn_;
    engine::Transform* player_;
    std::vector<TrackTile> tiles_;
    float trackEnd_ = 0;
    int lane_ = 1;
    int laneTiles_ = 0;
    int tileCount_ = 0;
    bool running_ = false;
};
