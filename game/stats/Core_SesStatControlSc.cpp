/*
 * Turns the counters of the run in progress into a score and a per-frame data set for the
 * challenge tracker, and at the end of a run adds them to the stored lifetime totals. A run begins
 * with ClearSessionStats, which zeroes the counters and takes a snapshot of the partners'
 * counters; Update then recomputes the score and empties the per-frame fields; ProcessSessionStats
 * folds, posts, saves and records the run. The Cur_ fields are working copies of the saved keys,
 * so a change to them has to be written back to last.
 */
#include "game/stats/Core_SesStatControlSc.h"

#include "engine/render/TextMesh.h"

#include "engine/math/Numeric.h"
#include "engine/prefs/Preferences.h"
#include "game/challenge/ChallengeController.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

#include <cmath>

REGISTER_COMPONENT(Core_SesStatControlSc);

namespace {} // namespace

void Core_SesStatControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("freeSoulForVideo", &Core_SesStatControlSc::freeSoulForVideo);
    t.Field("AchievementIds", &Core_SesStatControlSc::AchievementIds);
    t.Method("FreePopUpVireoCallBack", &Core_SesStatControlSc::FreePopUpVireoCallBack);
    t.Method("_AddText", &Core_SesStatControlSc::_AddText);
    t.Method("AddGemsFromfaceBookLike", &Core_SesStatControlSc::AddGemsFromfaceBookLike);
    t.Method("SaveCurrentStats", &Core_SesStatControlSc::SaveCurrentStats);
}

std::vector<std::string> Core_SesStatControlSc::DefaultAchievementIds() {
    return {"ach_level_2",        "ach_level_5",    "ach_level_10",  "ach_level_15",
            "ach_level_25",       "ach_level_50",   "ach_level_75",  "ach_level_100",
            "ach_reach_mountain", "ach_reach_lava", "ach_reach_snow"};
}

// The multiplier applies to the whole sum before rounding: bonus 10, distance 101 and 3 souls give
// 10 + 50.5 + 15 = 75.5, which is 151 at multiplier 2 and 75 at multiplier 1.
int Core_SesStatControlSc::RunScore(float bonus, float distance, int souls, int scoreMulti) {
    const float raw =
        (bonus + distance * 0.5f + static_cast<float>(souls) * 5.0f) * static_cast<float>(scoreMulti);
    return engine::TruncToInt(std::floor(raw));
}

// The band from -0.08 to 0.08, ends included, counts as the middle.
int Core_SesStatControlSc::RunningSide(float zPos) {
    if (zPos < -0.08f) return 1;
    if (zPos > 0.08f) return -1;
    return 0;
}

// Each pointer is looked up only while it is null, so this can run every frame and a partner that
// appears late is still picked up. Users of the pointers must cope with null.
void Core_SesStatControlSc::FindReferences() {
    if (!LC) LC = engine::GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl);
    if (!OT) OT = engine::GameObject::FindComponent<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
    if (!CC)
        CC = engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (!BD) BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
}

int Core_SesStatControlSc::PlayerLevel() const {
    return LC ? LC->PlayerLevel() : 1;
}

void Core_SesStatControlSc::Start() {
    Distance = FloatEnc::FloatEncZero();
    startedObjectives = {0, 0, 0};
    // Looked up this once and not retried by FindReferences; if it is not found here, the end of a
    // run posts nothing to the game service.
    ANReciver = engine::GameObject::Find(SceneNames::InAppControl);
}

// The order matters: the score and the challenge data are built from the frame's values, the
// tracker receives them, and only then are they zeroed. What is added to SoulFrame, BonusFrame or
// DistanceFrame after this point reaches the tracker with the next Update.
void Core_SesStatControlSc::Update() {
    FindReferences();
    const int score = RunScore(Bonus, Distance.GetValue(), Souls.GetValue(), ScoreMulti);
    // A protected write draws fresh parameters; skip the ones that change nothing.
    if (score != ScoreSum.GetValue()) ScoreSum.SetValue(score);
    FillChallengeData();
    // None while the application quits.
    if (ChallengeController* challenges = ChallengeController::Instance()) {
        challenges->currentBiome = CurrentBiome;
        challenges->UpdateChallange(mChallangeData, GameInfo::SessionInProgress);
    }

    SoulFrame = 0;
    BonusFrame = 0;
    DistanceFrame = 0;
    PickupsCollected = 0;
    // Only keys that hold something are written back to 0: a store write per frame is not free.
    if (mChallangeData.gatherShards != 0 || SavedKeys::Read(SavedKeys::ObjSoulShards) != 0)
        SavedKeys::Write(SavedKeys::ObjSoulShards, 0);
    if (SavedKeys::Read(SavedKeys::ObjBoostSpent) != 0) SavedKeys::Write(SavedKeys::ObjBoostSpent, 0);
    isTurn = false;
    isRunNoLimit = false;
    isMagnet = false;
    isShild = false;
}

void Core_SesStatControlSc::FillChallengeData() {
    auto& d = mChallangeData;
    const bool session = GameInfo::SessionInProgress;
    // Same weights as RunScore, but over this frame's gains and without the floor: a distance of
    // 0.3 at multiplier 2 comes to 0.3 here, where RunScore would give 0.
    d.score = (DistanceFrame * 0.5f + static_cast<float>(SoulFrame) * 5.0f + static_cast<float>(BonusFrame)) *
              static_cast<float>(ScoreMulti);
    d.distance = DistanceFrame;
    d.collectSouls = SoulFrame;
    d.collectPickUps = PickupsCollected;
    d.gatherShards = SavedKeys::Read(SavedKeys::ObjSoulShards);
    d.spendSouls = SavedKeys::Read(SavedKeys::ObjBoostSpent);
    d.isTurn = isTurn;
    d.isSlide = isSliding;
    d.isJump = isJumping;
    d.isMagnet = isMagnet;
    d.isShild = isShild;
    d.isRunNoLimit = isRunNoLimit;
    d.isRun = !isSliding && !isJumping;
    d.characterType = ActiveCharacter;
    d.location = session ? CurrentBiome : -1;
    d.animalForm = inForm ? ActiveCharacter : -1;
    // addGems is a latch: the first in-session frame that finds it down hands over
    // GemBoostEnchanter and zeroes it, and later frames report 0 until Pay lowers the latch again.
    // With 3 waiting, one frame reports 3 and the next 0. Outside a session the amount is left
    // waiting.
    if (!session || addGems) {
        d.gems = 0;
    } else {
        d.gems = GemBoostEnchanter;
        GemBoostEnchanter = 0;
        addGems = true;
    }
    d.isMonsterBehinde = SlipStatus;
    d.runningSide = RunningSide(CharacterZPos);
    // The level is a protected record; read it only when a tutorial step is done.
    const bool tut1 = SavedKeys::Read(SavedKeys::Tut(1)) == 1;
    const bool tut2 = SavedKeys::Read(SavedKeys::Tut(2)) == 1;
    const bool tut3 = SavedKeys::Read(SavedKeys::Tut(3)) == 1;
    if ((tut1 || tut2 || tut3) && PlayerLevel() <= 1) {
        if (tut1) d.tutorTask1 = 1;
        if (tut2) d.tutorTask2 = 1;
        if (tut3) d.tutorTask3 = 1;
    }
    d.isDead = CC ? CC->Dead : false;
}

void Core_SesStatControlSc::FreePopUpVireoCallBack(bool isOk) {
    if (!isOk) return;
    Cur_Souls.AddValue(freeSoulForVideo);
    SavedKeys::Write(SavedKeys::PlayerSouls, Cur_Souls);
    engine::Preferences::Instance().Save(); // a watched video's souls must survive a crash
    if (engine::GameObject* pop = engine::GameObject::Find(SceneNames::PopupControl))
        pop->SendMessage("CallPopUp", 12);
    // The line is written a tenth of a second after the pop-up was asked for; _AddText leaves the
    // text alone when the pop-up or its line is not found.
    Invoke([this] { _AddText(); }, 0.1f, "_AddText");
}

void Core_SesStatControlSc::_AddText() {
    if (engine::GameObject* pop = engine::GameObject::Find(SceneNames::GiftSoulPopUp))
        if (engine::Transform* line = pop->transform()->Find(SceneNames::PopText2))
            if (auto* text = line->gameObject()->GetComponent<engine::TextMesh>())
                text->text = std::to_string(freeSoulForVideo) + " " +
                             LocalizationController::GetStr("SOULS_ID_IN_RECIVE_POPUP");
    engine::Preferences::Instance().Save();
}

// Lowering addGems lets the next in-session frame pass GemBoostEnchanter to the tracker. The paid
// amounts gather until RecordRun takes them, so a purchase made before ClearSessionStats still
// belongs to the coming run.
void Core_SesStatControlSc::Pay(int paySouls, int payGems) {
    addGems = false;
    RunSoulsPaid += paySouls;
    RunGemsPaid += payGems;
    Cur_Souls.AddValue(-paySouls);
    Cur_Gems.AddValue(-payGems);
    SaveCurrentStats();
}

// Replaces the working copies with the stored values, dropping changes that were not saved. With
// notUpdateGems set, Cur_Gems keeps its value in memory, and the next SaveCurrentStats writes that
// one.
void Core_SesStatControlSc::UpdateCurrentStats(bool notUpdateGems) {
    Cur_Score = IntEnc(SavedKeys::Read(SavedKeys::GlobalScore));
    Cur_Distance = IntEnc(SavedKeys::Read(SavedKeys::GlobalDistance));
    Cur_Souls = SavedKeys::Read(SavedKeys::PlayerSouls);
    if (!notUpdateGems) Cur_Gems = SavedKeys::Read(SavedKeys::PlayerGems);
}

void Core_SesStatControlSc::AddGemsFromfaceBookLike(int count) {
    Cur_Gems.AddValue(count);
    SaveCurrentStats();
    AnalyticsController<>().GemsOperation(GemsOperationType::Recieve, GemsPlacement::FBLink, count);
}

void Core_SesStatControlSc::SaveCurrentStats() {
    SavedKeys::Write(SavedKeys::GlobalScore, Cur_Score.GetValue());
    SavedKeys::Write(SavedKeys::GlobalDistance, Cur_Distance.GetValue());
    SavedKeys::Write(SavedKeys::PlayerSouls, Cur_Souls);
    SavedKeys::Write(SavedKeys::PlayerGems, Cur_Gems);
    engine::Preferences::Instance().Save();
}

// Every level reached is sent on each call, not just the newest: level 12 sends the entries for 2,
// 5 and 10. The position in levels is the index into AchievementIds, and 8 to 10 are the zones, so
// both lists must keep the same order.
void Core_SesStatControlSc::GamePlayServiceProcess() {
    if (!ANReciver) return;
    static constexpr int levels[] = {2, 5, 10, 15, 25, 50, 75, 100};
    const int level = PlayerLevel();
    auto report = [&](std::size_t index) {
        // AchievementIds is configurable, so a list with fewer than eleven entries skips the rest
        // instead of being read past its end.
        if (index < AchievementIds.size())
            ANReciver->SendMessage("inBroadcast_CompleteAchivement", AchievementIds[index]);
    };
    for (std::size_t i = 0; i < std::size(levels); ++i)
        if (level >= levels[i]) report(i);
    if (ReachMountain) report(8);
    if (ReachLava) report(9);
    if (ReachSnow) report(10);
}

// Meant to run once per run: the counters are not cleared here, so a second call before
// ClearSessionStats would add the same run again. ScoreSum is the value the last Update computed.
void Core_SesStatControlSc::ProcessSessionStats() {
    UpdateCurrentStats(true);
    Cur_Score.AddValue(ScoreSum.GetValue());
    Cur_Distance.AddValue(static_cast<int32_t>(Distance)); // truncated toward zero
    Cur_Souls.AddValue(Souls.GetValue());
    // The bridge ignores requests while the player is not signed in.
    if (ANReciver) {
        ANReciver->SendMessage("inBroadcast_CommitScoreTo_ScoreBoard", ScoreSum.GetValue());
        ANReciver->SendMessage("inBroadcast_CommitDistanceTo_DistanceBoard",
                               engine::TruncToInt(std::floor(Distance.GetValue())));
    }
    GamePlayServiceProcess();
    lastSession_Score = ScoreSum.GetValue();
    lastSession_Souls = Souls.GetValue();
    lastSession_Distance = Distance.GetValue();
    SaveCurrentStats();
    // Comes after the save because the record reads the stored souls and gems back.
    RecordRun();
}

void Core_SesStatControlSc::RecordRun() {
    RunRecord r;
    r.score = lastSession_Score;
    r.souls = lastSession_Souls;
    r.distance = static_cast<int32_t>(Distance);
    r.counts = RunCounters::Read().Since(RunStartCounts);
    r.soulsPaid = RunSoulsPaid;
    r.gemsPaid = RunGemsPaid;
    RunSoulsPaid = RunGemsPaid = 0;
    r.savedSouls = SavedKeys::Read(SavedKeys::PlayerSouls).GetValue();
    r.savedGems = SavedKeys::Read(SavedKeys::PlayerGems).GetValue();
    RunHistory.push_back(r);
}

// Zeroes the stored progress of the objectives along with the run counters. The store is not
// flushed here.
void Core_SesStatControlSc::LevelUpClear() {
    using namespace SavedKeys;
    for (const IntKey* key :
         {&ObjBoostSpent, &ObjSoulShards, &ObjReachedMagma, &ObjMagmaRitual, &ObjRunWithBoughtCharacter})
        Write(*key, 0);
    for (int i = 1; i <= 3; ++i)
        Write(Obj(i), 0);
    Write(ObjForm, 0.0f);
    ClearSessionStats();
}

// The partners are looked up first because the multiplier comes from the boost data; without it
// the multiplier is 1, since 0 would wipe out the score. The paid amounts and RunHistory are left
// untouched, as they outlive the start of a run.
void Core_SesStatControlSc::ClearSessionStats() {
    FindReferences();
    ScoreMulti = BD ? BD->GetPickUpPower(5) : 1;
    ScoreSum = IntEnc::IntEncZero();
    Distance = FloatEnc::FloatEncZero();
    Souls = IntEnc::IntEncZero();
    Bonus = 0;
    MagnetSouls = 0;
    ShieldUse = 0;
    Ressurections = 0;
    PickupsCollected = 0;
    Jumps = 0;
    JumpDistance = 0;
    FormTime = 0;
    FormDistance = 0;
    FirstCoinAtDistance = 0;
    ReachMountain = ReachLava = ReachSnow = false;
    RunStartCounts = RunCounters::Read();
}
