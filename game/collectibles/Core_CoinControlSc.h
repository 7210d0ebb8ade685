#pragma once
// Soul placement: the soul budget, the lines of souls laid on each new tile along the lane the
// generator's plan chose, the soul value levels, the pools of souls and shards, the timed pick-up
// and shard placement, and the hand-off of waiting birds to the bird pool.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/utils/FifoPool.h"

#include <memory>
#include <span>
#include <vector>

class Challenge;

class Core_CoinSc;
class Core_SesStatControlSc;
class Core_TutorialControlSc;
class Core_BoostDataSc;
class BirdPoolSc;
class Core_LevelControlSc;
class Core_PickUpMasterSc;
class Core_Tile_ControlSc;
struct Tile;

class Core_CoinControlSc : public engine::Behaviour {
  public:
    static constexpr int NoSouls = 4; // lane code of a tile without souls

    float CoinSpwnRate = 8;
    FifoPool<Core_CoinSc> CoinPool;
    FifoPool<engine::GameObject> ShardPool;
    Core_SesStatControlSc* SSC = nullptr;
    Core_TutorialControlSc* TC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    BirdPoolSc* BP = nullptr;
    Core_LevelControlSc* LC = nullptr;
    engine::GameObject* CoinPref = nullptr;
    engine::GameObject* ShardPref = nullptr;
    engine::Transform* CoinDispenser = nullptr;
    float Path_Pos = 0;
    float CoinDispence_Distanse = 0.12f;
    float CoinDispence_RotSpeed = 120;
    bool CoinDispence_CurveAffectRot = false;
    float CoinDispence_SpinDifference = 12;
    Core_CoinSc* LastCoin = nullptr;
    Core_CoinSc* LastCoinL = nullptr;
    Core_CoinSc* LastCoinR = nullptr;
    float LastMovment = 0;
    float RoadWith = 0.08f;
    bool PickUpPending = false;
    int CoinsForPlasement = 0;
    Core_PickUpMasterSc* PickUpM = nullptr;
    float coinTimer = 0;
    std::vector<int> c_PatternLevel1{1, 1, 2};
    std::vector<int> c_PatternLevel2{2, 2, 3};
    int c_level_1Counter = 0;
    int c_level_2Counter = 0;
    // Every soul ever made, for ReturnAllCoins (souls are children of this object too).
    std::vector<Core_CoinSc*> AllCoins;
    int ShardsCollected = 0; // since the scene started, for the headless report

    // Reads the tuning values from "Collectibles/Tuning".
    void Awake() override;
    void Start() override;
    void Update() override;

    void RandomCoins();
    void PlacePickUp();
    // Virtual so that track tests can record what the generator hands over.
    virtual void ProcessTile(const Tile& TrgTile, int CoinPlacement);
    virtual void SelectSpin(int Dir);
    Core_CoinSc* FetchCoin();
    void ReturnCoin(Core_CoinSc* TrgCoin);
    engine::GameObject* FetchShard();
    void ReturnShard(engine::GameObject* TrgShard);
    void ReturnAllCoins();
    int GetCoinLevel();
    bool GetSoulShardsMod();

    // Lays souls along `path` from the dispenser's current point while the budget lasts; the
    // previous soul carries the spin phase and receives the last soul laid.
    void LaySouls(std::span<const engine::Vector3> path, float sideShift, Core_CoinSc*& previous);

    static void Describe(engine::TypeBuilder& t);

  private:
    bool TutorialActive() const;
    // The next level's challenge as the shard check last read it; kept only while a run is in
    // progress (see GetSoulShardsMod).
    std::shared_ptr<Challenge> runChallenge_;
    bool runChallengeKnown_ = false;
    void PlaceOnSpot(engine::Transform* obj, engine::Transform* spot, float extraYaw) const;
};
