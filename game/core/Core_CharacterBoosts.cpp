/*
 * Turns picked-up souls into a meter, a full meter into a timed form, and the form's equipped
 * powers into timers that pick-ups can also extend. ActivateBoost runs each power, which adds to
 * its own timer or counter and may lengthen ActiveBoostTime; UpdateBoost then counts everything
 * down once per frame, pays out bonuses and steers RunSpeed. Partners are looked up lazily, and
 * most statistics are skipped while the session statistics object is absent. Boost_OriginSpeed
 * links the super run and the speed drop, so a change to one must respect the other.
 */
#include "game/core/Core_CharacterBoosts.h"
#include "game/core/RunnerPresentation.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/GameInfo.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/sound/Sound.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"
#include "game/utils/SmartLogger.h"

#include <cmath>

namespace {

// Closes the share k * dt of the gap. From 3 towards 5 with k = 2 and a 0.02 second frame the
// result is 3.08; the clamp makes a very long frame land on the target, not beyond it.
float Approach(float current, float target, float k, float dt) {
    return current + (target - current) * engine::Mathf::Clamp01(k * dt);
}

} // namespace

void Core_CharacterBoosts::DescribeBoosts(engine::TypeBuilder& t) {
    t.Field("DefaultStartRunSpeed", &Core_CharacterBoosts::DefaultStartRunSpeed);
    t.Field("FirstLevelsStartRunSpeed", &Core_CharacterBoosts::FirstLevelsStartRunSpeed);
    t.Field("SpeedIncreaseFactor", &Core_CharacterBoosts::SpeedIncreaseFactor);
    t.Field("SpeedSlowmoDecrease", &Core_CharacterBoosts::SpeedSlowmoDecrease);
    t.Field("SoulToBoostRate", &Core_CharacterBoosts::SoulToBoostRate);
    t.Field("Boost_InviRunSpeed", &Core_CharacterBoosts::Boost_InviRunSpeed);
    t.Field("CanMorf", &Core_CharacterBoosts::CanMorf);
    // The controls' keyboard shortcuts arrive by message.
    t.Method("Boost_AddShield", &Core_CharacterBoosts::Boost_AddShield);
    t.Method("Boost_AddInviRun", &Core_CharacterBoosts::Boost_AddInviRun);
    t.Method("Boost_AddMagnet", &Core_CharacterBoosts::Boost_AddMagnet);
    t.Method("ActivateBoost", &Core_CharacterBoosts::ActivateBoost);
}

// Searches only for partners that are still null, so it can be called from every entry point and
// picks up objects that appear later.
void Core_CharacterBoosts::FindBoostPartners() {
    if (!SC) SC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    if (!LC) LC = engine::GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl);
    if (!BD) BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    if (!Presentation) Presentation = RunnerPresentation::OfScene();
}

RunnerPresenter& Core_CharacterBoosts::Show() {
    return Presentation ? static_cast<RunnerPresenter&>(*Presentation) : RunnerPresenter::None();
}

float Core_CharacterBoosts::UniversalLength() const {
    return BD ? BD->UniversalBoostLength : 0.0f;
}

float Core_CharacterBoosts::DiamondBonus() const {
    return BD ? BD->DimondBoostLengthBonus : 0.0f;
}

// Player levels below 3 start slower. Without a level control the default speed applies.
// Boost_SpeedDrop also uses this value as its lower limit.
float Core_CharacterBoosts::StartRunSpeed() {
    FindBoostPartners();
    return (LC && LC->PlayerLevel() < 3) ? FirstLevelsStartRunSpeed : DefaultStartRunSpeed;
}

// During a super run this gain does not last, because UpdateBoost keeps pulling RunSpeed towards
// its own targets.
void Core_CharacterBoosts::IncreaseSpeed() {
    RunSpeed += SpeedIncreaseFactor.Evaluate(RunSpeed);
}

void Core_CharacterBoosts::CoinPickUp(int CoinLevel) {
    FindBoostPartners();
    if (SC) {
        // Zero stands for "no coin yet", so only the first coin records its distance.
        if (SC->FirstCoinAtDistance == 0) SC->FirstCoinAtDistance = SC->Distance.GetValue();
        if (Boost_Magnet != 0) ++SC->MagnetSouls;
        SC->Souls.AddValue(CoinLevel);
        SC->SoulFrame += CoinLevel;
    }
    // Every soul fills the meter alike, whatever its value.
    Boost = std::min(Boost + SoulToBoostRate, FullMeter);
}

void Core_CharacterBoosts::ActivateBoost() {
    // The exact comparisons hold because CoinPickUp caps the meter at FullMeter itself and
    // UpdateBoost ends a form by storing a true 0. At 0.6 points per soul an empty meter needs 167
    // souls.
    if (Boost != FullMeter || ActiveBoostTime != 0 || !GameInfo::SessionInProgress) return;
    FindBoostPartners();
    Boost_InviStatus = MorphInvulnerability;
    Show().OnMorphStart();
    ++FormsStarted;
    // A power equipped in two slots is applied twice, so its timer or counter grows twice, while
    // the form's own length does not add up.
    for (BoostPower power : ActiveBoostPowers) {
        switch (power) {
        case BoostPower::SoulBonus:
            Process_SoulBonus();
            break;
        case BoostPower::ScoreBonus:
            Process_ScoreBonus();
            break;
        case BoostPower::ShieldBoost:
            Process_ShieldBoost();
            break;
        case BoostPower::MagnetBoost:
            Process_MagnetdBoost();
            break;
        case BoostPower::InviRunBoost:
            Process_InviRunBoost();
            break;
        case BoostPower::BoostRecharge:
            Process_BoostRecharge();
            break;
        case BoostPower::SpeedDrop:
            Process_SpeedDrop();
            break;
        default:
            break;
        }
    }
    // Taken after the loop, when the form's length is final. UpdateBoost divides by it to drain
    // the meter: 4 seconds left of 10 shows 40.
    ActiveBoostStartTime = ActiveBoostTime;
}

void Core_CharacterBoosts::Boost_AddShield(float AddValue) {
    FindBoostPartners();
    Sound::PlayShield();
    if (SC) ++SC->ShieldUse;
    Boost_Shield += AddValue;
}

void Core_CharacterBoosts::Boost_AddMagnet(float AddValue) {
    Sound::PlayMagnet();
    Boost_Magnet += AddValue;
}

void Core_CharacterBoosts::Boost_AddInviRun(float AddValue) {
    Sound::PlaySpeedBoost();
    // The speed to return to is saved only when no super run is active. A second one picked up
    // midway would otherwise save the boosted speed and the runner would never slow down again.
    if (Boost_InviRun == 0) Boost_OriginSpeed = RunSpeed;
    Boost_InviRun += AddValue;
}

void Core_CharacterBoosts::Boost_AddSoulBonus(int AddValue) {
    // AddValue counts payouts, not seconds. The first comes one interval from now, and adding more
    // restarts the wait for the one pending.
    soulBonusTimer = engine::Time::time() + soulBonusTimeFracture;
    Boost_SoulBonus += AddValue;
}

void Core_CharacterBoosts::Boost_AddScoreBonus(int AddValue) {
    scoreBonusTimer = engine::Time::time() + scoreBonusTimeFracture;
    Boost_ScoreBonus += AddValue;
}

void Core_CharacterBoosts::Boost_AddBoostRecharge(float AddValue) {
    // The sum is cut to a whole number on each addition. It waits here until the form ends, when
    // UpdateBoost moves it into the meter.
    Boost_BoostRecharge = static_cast<int>(static_cast<float>(Boost_BoostRecharge) + AddValue);
}

void Core_CharacterBoosts::Boost_SpeedDrop(float AddValue) {
    const float drop = SpeedSlowmoDecrease.Evaluate(RunSpeed) * AddValue;
    if (Boost_InviRun > 0) {
        Boost_OriginSpeed -= drop; // the super run ends at the slower speed
    } else {
        RunSpeed -= drop;
        Boost_OriginSpeed = RunSpeed;
    }
    StartSlowMoFx();
    const float floor = StartRunSpeed();
    // With the default start speed of 2.75, a drop of 0.5 from 3 gives 2.5 and is lifted back to
    // 2.75.
    if (RunSpeed < floor) RunSpeed = floor;
    // The super run hands its end speed back to the runner: it must not undercut the start speed either.
    if (Boost_InviRun > 0 && Boost_OriginSpeed < floor) Boost_OriginSpeed = floor;
}

void Core_CharacterBoosts::Process_SoulBonus() {
    const float L = UniversalLength();
    // With a length of 10, an interval of 0.5 and level 2 this is 20 + 14 = 34 payouts, and the
    // form lasts 10 + 7 = 17 seconds, just enough for them. If an earlier slot already reached the
    // basic length, the form's time stays as it is.
    Boost_AddSoulBonus(static_cast<int>(std::floor(L / soulBonusTimeFracture)) + 7 * ActiveBoostLevel);
    if (ActiveBoostTime < L)
        ActiveBoostTime = L + soulBonusTimeFracture * 7.0f * static_cast<float>(ActiveBoostLevel);
}

void Core_CharacterBoosts::Process_ScoreBonus() {
    const float L = UniversalLength();
    Boost_AddScoreBonus(static_cast<int>(std::floor(L / scoreBonusTimeFracture)) + 7 * ActiveBoostLevel);
    if (ActiveBoostTime < L)
        ActiveBoostTime = L + scoreBonusTimeFracture * 7.0f * static_cast<float>(ActiveBoostLevel);
}

void Core_CharacterBoosts::Process_ShieldBoost() {
    SmartLogger::Log("Shield!");
    // A length of 10 with a bonus of 2 at level 3 gives 16 seconds. Taking the maximum below lets
    // the longest power decide how long the form lasts.
    const float length = UniversalLength() + DiamondBonus() * static_cast<float>(ActiveBoostLevel);
    Boost_AddShield(length);
    ActiveBoostTime = std::max(ActiveBoostTime, length);
}

void Core_CharacterBoosts::Process_MagnetdBoost() {
    const float length = UniversalLength() + DiamondBonus() * static_cast<float>(ActiveBoostLevel);
    Boost_AddMagnet(length);
    ActiveBoostTime = std::max(ActiveBoostTime, length);
}

void Core_CharacterBoosts::Process_InviRunBoost() {
    const float length = UniversalLength() + DiamondBonus() * static_cast<float>(ActiveBoostLevel);
    Boost_AddInviRun(length);
    ActiveBoostTime = std::max(ActiveBoostTime, length);
}

void Core_CharacterBoosts::Process_BoostRecharge() {
    // Level 3 stores 40 points, so the next form needs only 60 more, or 100 souls.
    Boost_AddBoostRecharge(25.0f + 5.0f * static_cast<float>(ActiveBoostLevel));
    ActiveBoostTime = std::max(ActiveBoostTime, UniversalLength());
}

void Core_CharacterBoosts::Process_SpeedDrop() {
    Boost_SpeedDrop(0.275f + 0.05f * static_cast<float>(ActiveBoostLevel));
    ActiveBoostTime = std::max(ActiveBoostTime, UniversalLength());
}

void Core_CharacterBoosts::UpdateBoost(float dt) {
    FindBoostPartners();
    const float now = engine::Time::time();
    if (Boost_Shield > 0) Boost_Shield = std::max(0.0f, Boost_Shield - dt);
    if (Boost_Magnet > 0) Boost_Magnet = std::max(0.0f, Boost_Magnet - dt);
    if (Boost_InviStatus > 0) Boost_InviStatus = Dead ? 0 : Boost_InviStatus - dt;
    // The super run speeds up until two seconds are left, then eases back to Boost_OriginSpeed. By
    // the time the timer passes zero the gap is tiny, so the final assignment makes no visible
    // jump.
    if (Boost_InviRun > 0) {
        Boost_InviRun = Dead ? 0 : Boost_InviRun - dt;
        const float r = Boost_InviRun;
        if (r > 2)
            RunSpeed = Approach(RunSpeed, Boost_InviRunSpeed, 2, dt);
        else
            RunSpeed = Approach(RunSpeed, Boost_OriginSpeed, 3, dt);
        if (r < 0) {
            // A dead runner (timer already 0) keeps the speed it died with.
            Boost_InviRun = 0;
            RunSpeed = Boost_OriginSpeed;
        }
    }
    // At most one payout happens per frame and the next is timed from now, so a long frame delays
    // payouts rather than bunching them. The remaining payouts continue even after the form has
    // ended.
    if (Boost_SoulBonus > 0 && !Dead && now > soulBonusTimer) {
        soulBonusTimer = now + soulBonusTimeFracture;
        if (SC) {
            SC->Souls.AddValue(soulBonusPower);
            SC->SoulFrame += soulBonusPower;
        }
        --Boost_SoulBonus;
    }
    if (Boost_ScoreBonus > 0 && !Dead && now > scoreBonusTimer) {
        scoreBonusTimer = now + scoreBonusTimeFracture;
        if (SC) {
            SC->Bonus += static_cast<float>(scoreBonusPower);
            SC->BonusFrame += scoreBonusPower;
        }
        --Boost_ScoreBonus;
    }
    if (ActiveBoostTime > 0) {
        ActiveBoostTime -= dt;
        if (ActiveBoostTime != 0 && ActiveBoostStartTime != 0)
            Boost = engine::Mathf::Clamp01(ActiveBoostTime / ActiveBoostStartTime) * FullMeter;
        // Order matters here: EndBoost empties the meter, so the stored recharge must be written
        // after it, then cleared so that the next form does not receive it again.
        if (ActiveBoostTime < 1e-4f) {
            ActiveBoostTime = 0;
            EndBoost();
            Show().OnMorphEnd();
            Boost = static_cast<float>(Boost_BoostRecharge);
            Boost_BoostRecharge = 0;
        }
    }
}

void Core_CharacterBoosts::SendTaskTrackerData() {
    FindBoostPartners();
    if (!SC) return;
    SC->isSliding = SlideSwitch;
    SC->isJumping = JumpSwitch;
    SC->CurrentBiome = CurrentBiome;
    SC->SlipStatus = SlipStatus;
    SC->GemBoostEnchanter = ActiveBoostLevel;
    SC->inForm = ActiveBoostTime > 0;
    // These three flags are only ever raised here, unlike the states above, which are overwritten
    // every frame.
    if (Boost_Shield > 0) SC->isShild = true;
    if (Boost_Magnet > 0) SC->isMagnet = true;
    if (Boost_InviRun > 0) SC->isRunNoLimit = true;
    if (!CR) CR = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    if (CR) ActiveCharacter = CR->ActiveChar;
    SC->ActiveCharacter = ActiveCharacter;
}

// The meter itself is left alone; ActivateSession empties it when a run starts.
void Core_CharacterBoosts::ResetBoostTimers() {
    Boost_Shield = 0;
    Boost_Magnet = 0;
    Boost_InviRun = 0;
    Boost_InviStatus = 0;
    Boost_SoulBonus = 0;
    Boost_ScoreBonus = 0;
    Boost_BoostRecharge = 0;
    ActiveBoostTime = 0;
}

void Core_CharacterBoosts::MorphShortcut(bool keyF) {
    if (!keyF || !CanMorf || Dead) return;
    if (Boost != FullMeter) {
        // Filling the meter first satisfies ActivateBoost's check; its other conditions still
        // apply, so nothing morphs outside a session.
        Boost = FullMeter;
        ActivateBoost();
    } else {
        ActiveBoostTime = 1;
    }
}
