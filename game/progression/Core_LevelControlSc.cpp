#include "game/progression/Core_LevelControlSc.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/challenge/ChallengeController.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/progression/Converter.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Core_LevelControlSc);

void Core_LevelControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("CoinLevel", &Core_LevelControlSc::CoinLevel);
    t.Field("Multiplier", &Core_LevelControlSc::Multiplier);
    t.Field("Boostlevel", &Core_LevelControlSc::Boostlevel);
    t.Field("NextLevelFix", &Core_LevelControlSc::NextLevelFix);
    t.Method("CalculateLevel", &Core_LevelControlSc::CalculateLevel);
    t.Method("UpdateLevel", &Core_LevelControlSc::UpdateLevel);
    t.Method("NextLevel", &Core_LevelControlSc::NextLevel);
}

ChallengeController* Core_LevelControlSc::CC() {
    return Challenges ? Challenges : ChallengeController::Instance();
}

int Core_LevelControlSc::PlayerLevel() {
    // The HUD and the trackers ask every frame; decoding the record each time would cost heap work.
    const engine::PreferencesStore& store = engine::Preferences::Instance();
    if (levelStamp_ == store.stamp()) return level_;
    int level = SavedKeys::Read(SavedKeys::PlayerLevel).GetValue();
    if (level < 1) {
        // Levels start at 1; a stored 0 (or anything lower) is put right in the store too.
        level = 1;
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level));
    }
    level_ = level;
    levelStamp_ = store.stamp();
    return level;
}

std::shared_ptr<Challenge> Core_LevelControlSc::GetLevelChallange(int iTargetLevel) {
    ChallengeController* ccp = CC();
    if (!ccp) return nullptr; // only while the game shuts down
    ChallengeController& cc = *ccp;
    std::shared_ptr<Challenge> challenge = cc.BuildNextChallenge(iTargetLevel);
    // The measured challenge must be the one of the next level. It can only differ when the level
    // record was lost while the stored challenge survived; measuring the other one would leave the
    // shown objectives without progress for good.
    if (challenge && challenge->HasTasks() && cc.challenge() != challenge &&
        iTargetLevel == PlayerLevel() + 1) {
        engine::Log::Warning(
            "Core_LevelControlSc: the stored challenge is not the current level's; replaced");
        cc.SetCurrentChallenge(challenge);
    }
    return challenge;
}

LevelData Core_LevelControlSc::GetLevelData(int iTargetLevel) {
    LevelData data;
    data.LevelChallange = GetLevelChallange(iTargetLevel);
    if (data.LevelChallange)
        data.LevelReward = Converter::RewardToLvlRewardObject(data.LevelChallange->rewards);
    return data;
}

void Core_LevelControlSc::UpdatePlayerStatus() {
    if (!BoostData)
        if (engine::GameObject* go = engine::GameObject::Find(SceneNames::BoostData))
            BoostData = go->GetComponent<Core_BoostDataSc>();
    if (BoostData)
        for (auto& row : BoostData->PickUpData)
            row.CurrentLevel = 0;
    CoinLevel = 0;
    Multiplier = 0;
    Boostlevel = 1;
    const int level = PlayerLevel();
    for (int L = 2; L <= level; ++L) {
        for (const auto& reward : GetLevelData(L).LevelReward) {
            switch (reward->Type()) {
            case LevelRewardObject::ObjectType::BoostLevel:
                Boostlevel += 1;
                break;
            case LevelRewardObject::ObjectType::PickUp:
                if (BoostData) {
                    PickUpType type = static_cast<const LevelRewardPickUp&>(*reward).PickupType();
                    // Only the four pick-ups have rows of their own; anything else upgrades nothing.
                    if (type >= PickUpType::Magnet && type <= PickUpType::BoostBonus)
                        BoostData->GetPickUpData(type).CurrentLevel += 1;
                }
                break;
            case LevelRewardObject::ObjectType::Multiplier:
                Multiplier += 1;
                if (BoostData) BoostData->GetMultiplierData().CurrentLevel += 1;
                break;
            case LevelRewardObject::ObjectType::CollectedSoulValue:
                CoinLevel += 1;
                if (BoostData) BoostData->GetCoinLevelData().CurrentLevel += 1;
                break;
            case LevelRewardObject::ObjectType::Gems:
            case LevelRewardObject::ObjectType::None:
                break;
            }
        }
    }
}

void Core_LevelControlSc::NextLevel() {
    using namespace SavedKeys;
    // One level-up, one save: the cleared objectives, the level's gems, the new level and its
    // challenge reach disk together, so a crash can neither replay the level-up nor pay twice.
    engine::SaveBatch batch(engine::Preferences::Instance());
    for (const IntKey& key : {Obj(1), Obj(2), Obj(3), ObjScore, ObjDistance, ObjSouls})
        Write(key, 0);
    if (!NextLevelFix) {
        // The gems of a level are paid with the level itself, so a second call in the same run pays
        // nothing twice.
        ProcessGemRewad();
        NextLevelFix = true;
        const int newLevel = PlayerLevel() + 1;
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(newLevel));
        if (ChallengeController* cc = CC()) cc->RestartData(newLevel + 1);
        AnalyticsController<>().LevelUp(newLevel);
    }
    engine::Preferences::Instance().Save();
    if (!Stats && gameObject()) Stats = GetComponent<Core_SesStatControlSc>();
    if (Stats) Stats->LevelUpClear();
    UpdatePlayerStatus();
}

void Core_LevelControlSc::ProcessGemRewad() {
    for (const auto& reward : GetLevelData(PlayerLevel() + 1).LevelReward) {
        if (reward->Type() != LevelRewardObject::ObjectType::Gems) continue;
        int count = static_cast<const LevelRewardGems&>(*reward).Value();
        if (count <= 0) continue; // a damaged reward never takes gems away
        IntEnc gems = SavedKeys::Read(SavedKeys::PlayerGems);
        gems.AddValue(count);
        SavedKeys::Write(SavedKeys::PlayerGems, gems);
        AnalyticsController<>().GemsOperation(GemsOperationType::Recieve, GemsPlacement::LevelReward, count);
    }
    engine::Preferences::Instance().Save();
}
