#include "game/progression/Core_LevelControlSc.h"

#include "engine/prefs/Preferences.h"
#include "game/challenge/ChallengeController.h"
#include "game/progression/Converter.h"
#include "game/utils/SavedKeys.h"

ChallengeController& Core_LevelControlSc::CC() {
    return Challenges ? *Challenges : *ChallengeController::Instance();
}

int Core_LevelControlSc::PlayerLevel() {
    int level = SavedKeys::Read(SavedKeys::PlayerLevel).GetValue();
    if (level < 1) {
        // Levels start at 1; a stored 0 (or anything lower) is put right in the store too.
        level = 1;
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level));
    }
    return level;
}

LevelData Core_LevelControlSc::GetLevelData(int iTargetLevel) {
    LevelData data;
    data.LevelChallange = CC().BuildNextChallenge(iTargetLevel);
    if (data.LevelChallange)
        data.LevelReward = Converter::RewardToLvlRewardObject(data.LevelChallange->rewards);
    return data;
}

void Core_LevelControlSc::UpdatePlayerStatus() {
    if (BoostData) BoostData->ResetLevels();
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
                if (BoostData)
                    BoostData->AddPickUpLevel(static_cast<const LevelRewardPickUp&>(*reward).PickupType());
                break;
            case LevelRewardObject::ObjectType::Multiplier:
                Multiplier += 1;
                if (BoostData) BoostData->AddMultiplierLevel();
                break;
            case LevelRewardObject::ObjectType::CollectedSoulValue:
                CoinLevel += 1;
                if (BoostData) BoostData->AddSoulValueLevel();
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
    for (const IntKey& key : {Obj(1), Obj(2), Obj(3), ObjScore, ObjDistance, ObjSouls})
        Write(key, 0);
    if (!NextLevelFix) {
        // The gems of a level are paid with the level itself, so a second call in the same run pays
        // nothing twice.
        ProcessGemRewad();
        NextLevelFix = true;
        const int newLevel = PlayerLevel() + 1;
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(newLevel));
        CC().RestartData(newLevel + 1);
        if (SendLevelUpEvent) SendLevelUpEvent(newLevel);
    }
    engine::Preferences::Instance().Save();
    if (LevelUpClear) LevelUpClear();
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
        if (SendGemsReceivedEvent) SendGemsReceivedEvent(count);
    }
    engine::Preferences::Instance().Save();
}
