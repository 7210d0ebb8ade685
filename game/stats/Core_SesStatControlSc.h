#pragma once
// Run statistics and the two currencies: the counters of the run in progress, the per-frame
// measurements handed to the challenge tracker, the stored lifetime totals, and the end-of-run
// fold that adds the run to them and saves.
#include "engine/scene/Behaviour.h"
#include "game/anticheat/FloatEnc.h"
#include "game/anticheat/IntEnc.h"
#include "game/challenge/ChallengeCheckers.h"
#include "game/stats/RunRecord.h"

#include <array>
#include <string>
#include <vector>

class Core_LevelControlSc;
class Core_ObjectiveTrackerSc;
class Core_CharacterControllerSc;
class Core_BoostDataSc;

class Core_SesStatControlSc : public engine::Behaviour {
  public:
    // Run counters, cleared at run start.
    IntEnc ScoreSum;
    float Bonus = 0;
    FloatEnc Distance;
    IntEnc Souls;
    int ScoreMulti = 1;
    int PickupsCollected = 0;
    float DistanceFrame = 0;
    int SoulFrame = 0;
    int BonusFrame = 0;
    // Kept for the record; nothing reads them.
    float JumpDistance = 0;
    float FormTime = 0;
    float FormDistance = 0;
    float FirstCoinAtDistance = 0;
    int MagnetSouls = 0;
    int Ressurections = 0; // gem-paid resurrections of the run
    int Jumps = 0;
    int ShieldUse = 0;

    // Mirrored from the runner every frame.
    bool isSliding = false, isJumping = false, isTurn = false, inForm = false;
    int ActiveCharacter = 0;
    int CurrentBiome = 1;
    bool SlipStatus = false;
    bool isMagnet = false, isShild = false, isRunNoLimit = false;
    float CharacterZPos = 0;
    int GemBoostEnchanter = 0;
    bool ReachMountain = false, ReachLava = false, ReachSnow = false;

    // Lifetime totals while the game runs.
    IntEnc Cur_Score;
    IntEnc Cur_Distance;
    IntEnc Cur_Souls;
    IntEnc Cur_Gems;

    ChallengeCheckers::CheckerData mChallangeData;
    bool addGems = false;
    int freeSoulForVideo = 500;
    int lastSession_Score = 0;
    float lastSession_Distance = 0;
    int lastSession_Souls = 0;
    std::array<float, 3> startedObjectives{};
    // Every run folded since the scene started (for the report): one record appended per run end.
    std::vector<RunRecord> RunHistory;
    RunCounters RunStartCounts; // the partners' counters at run start
    int RunSoulsPaid = 0;       // paid through Pay since the last fold
    int RunGemsPaid = 0;

    // Game-service identifiers (configuration): levels 2, 5, 10, 15, 25, 50, 75, 100, then the
    // mountain, lava and snow zones.
    std::vector<std::string> AchievementIds = DefaultAchievementIds();

    Core_LevelControlSc* LC = nullptr;
    Core_ObjectiveTrackerSc* OT = nullptr;
    Core_CharacterControllerSc* CC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    engine::GameObject* ANReciver = nullptr; // "InAppControl": the game-service bridge

    void Start() override;
    void Update() override;

    void FreePopUpVireoCallBack(bool isOk);
    void _AddText();
    // Spends currency. Callers check the totals first.
    void Pay(int Souls, int Gems);
    void UpdateCurrentStats() { UpdateCurrentStats(false); }
    void UpdateCurrentStats(bool notUpdateGems);
    void AddGemsFromfaceBookLike(int count);
    // Writes the four totals and flushes the store.
    void SaveCurrentStats();
    void GamePlayServiceProcess();
    // End of a run: folds the run into the totals, posts it to the game service and saves.
    void ProcessSessionStats();
    void LevelUpClear();
    void ClearSessionStats();

    // The run score: floor((Bonus + Distance * 0.5 + Souls * 5) * ScoreMulti).
    static int RunScore(float bonus, float distance, int souls, int scoreMulti);
    // 1 on the right (z < -0.08), -1 on the left (z > 0.08), else 0.
    static int RunningSide(float zPos);
    static std::vector<std::string> DefaultAchievementIds();

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindReferences();
    // Appends the finished run to RunHistory, after the fold has been saved.
    void RecordRun();
    void FillChallengeData();
    int PlayerLevel() const;
};
