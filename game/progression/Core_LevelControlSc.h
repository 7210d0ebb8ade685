#pragma once
// The player level (kept in the protected "Player_Level" record), the level-up, its gem rewards and
// the permanent upgrades, which are never stored but replayed from the rewards of every level reached.
// Lives on the scene object "SceneControl".
#include "engine/scene/Behaviour.h"
#include "game/progression/LevelData.h"

#include <cstdint>

class ChallengeController;
class Core_BoostDataSc;
class Core_SesStatControlSc;

class Core_LevelControlSc : public engine::Behaviour {
  public:
    // The stored level, 1 when absent or damaged. A stored level below 1 is rewritten as 1.
    virtual int PlayerLevel();
    // The level's rewards and the challenge holding its objectives (the same challenge every time).
    virtual LevelData GetLevelData(int iTargetLevel);
    // The challenge of GetLevelData alone, without building the rewards: for callers that read the
    // objectives every frame.
    virtual std::shared_ptr<Challenge> GetLevelChallange(int iTargetLevel);
    virtual void CalculateLevel() { UpdatePlayerStatus(); }
    virtual void UpdateLevel() { UpdatePlayerStatus(); }
    // Replays the rewards of levels 2 to the current one into the upgrade levels.
    virtual void UpdatePlayerStatus();
    // Goes up one level; at most once per run (NextLevelFix, cleared when a run starts).
    virtual void NextLevel();
    // Pays the gem rewards of the level being reached, then flushes the store.
    virtual void ProcessGemRewad();

    int CoinLevel = 0;
    int Multiplier = 0;
    int Boostlevel = 1;
    bool NextLevelFix = false;
    // The pick-up data, found on the scene object "BoostData" on first use when not set; without it
    // the replay only counts CoinLevel, Multiplier and Boostlevel.
    Core_BoostDataSc* BoostData = nullptr;
    // The challenge controller; the scene's one when not set.
    ChallengeController* Challenges = nullptr;
    // The run statistics on the same object, found on first use when not set.
    Core_SesStatControlSc* Stats = nullptr;

    static void Describe(engine::TypeBuilder& t);

  private:
    ChallengeController* CC();

    // The level as last read, and the store's stamp at that read (0: none yet).
    int level_ = 1;
    std::uint64_t levelStamp_ = 0;
};
