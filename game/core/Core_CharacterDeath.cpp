/*
 * Decides what a hit does to the runner and carries out the death or the return to the track.
 * Death filters the hit through the boosts, picks the reaction for its type, and only when Dead
 * ends up true goes on to the shared ending: counters, boosts, input, presentation and screen.
 * Dead is the latch between the routines: Death sets it and ignores later hits while it holds, and
 * Resurrect releases it. Both are coroutines, so other hits can arrive during their waits, and
 * state is read again after a pause. UpdateSlip and UpdateDropSpeed finish over later frames what
 * Death started.
 */
#include "game/core/Core_CharacterDeath.h"
#include "game/utils/SmartLogger.h"

#include "engine/core/Log.h"
#include "engine/data/TuningFile.h"
#include "engine/time/Time.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

void Core_CharacterDeath::DescribeDeath(engine::TypeBuilder& t) {
    t.Field("SlipActiveTime", &Core_CharacterDeath::SlipActiveTime);
    t.Field("DeathCrushSpeedAnim", &Core_CharacterDeath::DeathCrushSpeedAnim);
    t.Field("Immortal", &Core_CharacterDeath::Immortal);
}

void Core_CharacterDeath::LoadRunnerTuning() {
    const engine::TuningFile tuning("Collectibles/Tuning");
    tuning.Read("SpeedIncreaseFactor", SpeedIncreaseFactor);
    tuning.Read("SpeedSlowmoDecrease", SpeedSlowmoDecrease);
    tuning.Read("SoulToBoostRate", SoulToBoostRate);
    tuning.Read("SlipActiveTime", SlipActiveTime);
    tuning.Read("DeathCrushSpeedAnim", DeathCrushSpeedAnim);
}

// Looks up only the pointers that are still null, so repeated calls are cheap and a partner that
// appears later is picked up by the next death or resurrection. Any of them may stay null, which
// is why the callers test each one.
void Core_CharacterDeath::FindDeathPartners() {
    if (!GuiRess) GuiRess = engine::Object::FindObjectOfType<Menu_GuiRessurectSc>(true);
    if (!TC) TC = engine::GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    if (!CoinC) CoinC = engine::GameObject::FindComponent<Core_CoinControlSc>(SceneNames::CoinControl);
    if (!pickUpM) pickUpM = engine::Object::FindObjectOfType<Core_PickUpMasterSc>(true);
    if (!Gen) Gen = engine::GameObject::FindComponent<Core_GeneratorSc>(SceneNames::GeneratorControl);
}

// Clearing ActiveBoostTime also reaches the visible body: its running frame sees the timer at 0
// and leaves the morph form.
void Core_CharacterDeath::ResetStatus() {
    Boost_Shield = 0;
    Boost_Magnet = 0;
    Boost_InviRun = 0;
    Boost_BoostRecharge = 0;
    Boost_SoulBonus = 0;
    Boost_ScoreBonus = 0;
    Boost_InviStatus = 0;
    ActiveBoostTime = 0;
}

void Core_CharacterDeath::UpdateSlip() {
    if (SlipStatus && SlipTimer < engine::Time::time()) SlipStatus = false;
}

// Speed is computed from the speed at the crash, not from the previous frame, so the result
// doesn't depend on the frame rate. With an origin of 1.5 and a curve value of 0.4, RunSpeed is
// 0.6.
void Core_CharacterDeath::UpdateDropSpeed() {
    if (DropSpeed)
        RunSpeed = DropSpeedOrigin * DeathCrushSpeedAnim.Evaluate(engine::Time::time() - DropSpeedTime);
}

// Records RunSpeed as it is now, so a caller that wants an immediate stop must set RunSpeed to 0
// before this call.
void Core_CharacterDeath::StartCrashDeceleration() {
    DropSpeed = true;
    DropSpeedTime = engine::Time::time();
    DropSpeedOrigin = RunSpeed;
}

void Core_CharacterDeath::Crush(CrushKind kind) {
    Show().OnCrush(kind);
}

void Core_CharacterDeath::KillWithCrush() {
    Dead = true;
    Crush(CrushKind::Front);
    StartCrashDeceleration();
}

engine::Routine Core_CharacterDeath::Death(int type) {
    // The lookup, the death type and fixVar are handled before the Dead test, so a hit on a runner
    // who is already dead still updates them.
    FindDeathPartners();
    screenShotDeathType = type;
    if (GuiRess) GuiRess->fixVar = 0;
    if (Dead) co_return;
    const auto is = [type](TriggerType t) { return type == static_cast<int>(t); };

    // Protection: the shield takes one hit (a slide obstacle only when not sliding); the morph
    // invulnerability and the super run let only a fall through.
    bool hit = true;
    if (Boost_Shield > 0 && Boost_InviRun <= 0) {
        if (is(TriggerType::Slide) || is(TriggerType::SlideThrow)) {
            if (!SlideSwitch) {
                Boost_Shield = 0;
                SmartLogger::Log("Shield Destroyed slide are False");
            }
        } else {
            // Every type outside the slide pair spends the shield, a stumble included. A rail
            // crush or a fall spends it and still goes through, as hit stays true for those two.
            Boost_Shield = 0;
            SmartLogger::Log("Shield Destroyed coz of obsticle");
        }
        hit = is(TriggerType::RailCrush) || is(TriggerType::Fall);
    }
    // This can only narrow hit: a rail crush that got past the shield is stopped here, while a
    // fall goes on. Immortal then stops even the fall.
    if (Boost_InviStatus > 0 || Boost_InviRun > 0) hit = hit && is(TriggerType::Fall);
    if (!hit || Immortal) co_return;

    const float now = engine::Time::time();
    if (is(TriggerType::Fall)) {
        Dead = true;
        Crush(CrushKind::Fall);
        RunSpeed = 0;
    } else if (is(TriggerType::Slip)) {
        CameraShake(CrashShake);
        // A second stumble before SlipTimer runs out is fatal. With the default of 2.5 seconds, a
        // slip at 10.0 makes another one at 12.0 a crash, while one at 13.0 is again just a
        // stumble.
        if (SlipStatus) {
            KillWithCrush();
        } else {
            if (ActiveBoostTime < 0.01f) Boost = 0;
            Show().OnStumble();
            Dead = false;
            SlipStatus = true;
            SlipTimer = now + SlipActiveTime;
        }
    } else if (is(TriggerType::BorderCrushL) || is(TriggerType::BorderCrushR)) {
        // The sideways push starts at once, but the outcome is decided after the pause. SlipStatus
        // is therefore read late, and a stumble from another hit during those 0.15 seconds makes
        // this bump fatal.
        ZOverride = is(TriggerType::BorderCrushL) ? 1 : 2;
        co_await engine::WaitForSeconds(BorderBumpPause);
        // Killed by something else during the pause: that death goes on; the bump must not undo it.
        if (Dead) co_return;
        if (SlipStatus) {
            CameraShake(CrashShake);
            KillWithCrush();
        } else {
            Show().OnStumble();
            Dead = false;
            SlipStatus = true;
            // The time is read again because now was taken before the pause; using it would
            // shorten the stumble by 0.15 seconds.
            SlipTimer = engine::Time::time() + SlipActiveTime;
            CameraShake(CrashShake);
            co_await engine::WaitForSeconds(BorderBumpPause);
            ZOverride = 0;
            if (Dead) co_return; // a death during the stumble's pause is already handled
        }
    } else if (is(TriggerType::SlideThrow)) {
        // Sliding under the obstacle leaves Dead false, so the routine ends at the check below
        // without any effect. The same holds for the plain slide obstacle.
        if (!SlideSwitch) {
            Crush(JumpSwitch ? CrushKind::Front : CrushKind::Back);
            Dead = true;
            StartCrashDeceleration();
        }
    } else if (is(TriggerType::Slide)) {
        if (!SlideSwitch) {
            // In the air the speed is zeroed before the deceleration records it, so the curve
            // multiplies 0 and the runner stops at once instead of slowing down.
            if (JumpSwitch) RunSpeed = 0;
            Crush(CrushKind::Back);
            Dead = true;
            StartCrashDeceleration();
        }
    } else if (is(TriggerType::Crush)) {
        Dead = true;
        Crush(CrushKind::Front);
        SetBodyVelocity(engine::Vector3{0, 0.8f, 0}); // a hop
        StartCrashDeceleration();
    } else if (is(TriggerType::HardCrush)) {
        Dead = true;
        Crush(CrushKind::Front);
        RunSpeed = 0;
    } else if (is(TriggerType::RailCrush)) {
        Dead = true;
        Crush(CrushKind::Back);
        RunSpeed = 0;
    }
    // Survived hits stop here. Everything below runs once per death, because the Dead tests above
    // turn away a second caller.
    if (!Dead) co_return;

    // The type comes in as a plain int, so its range is checked before it is used as an index.
    if (type >= 0 && type < TriggerTypeCount) ++DeathsByType[type];
    ResetStatus();
    acceptInput = false;
    Show().OnDeath(type, SlipStatus);
    SmartLogger::Log("Char Dead tr");
    if (TC && TC->TutorialActive) {
        SmartLogger::Log("Tutorial ressurection call");
        // In the tutorial no resurrection screen is opened: the runner is brought back by a
        // separate routine while this one waits to report the death.
        StartRoutine(Resurrect());
        TC->ScenarioFail();
        co_await engine::WaitForSeconds(1.5f);
        AnalyticsController<>().PlayerDeath(static_cast<TriggerType>(type));
        co_return;
    }
    SmartLogger::Log("Normal ressurection call");
    // The screen lives in the run HUD; while that is hidden the run is ended by whoever ends it.
    if (GuiRess && GuiRess->gameObject()->activeInHierarchy())
        GuiRess->StartRoutine(GuiRess->CallRessurectionGui());
    if (engine::GameObject* menu = engine::GameObject::Find(SceneNames::MenuControl))
        menu->SendMessage("CleanMenu");
    AnalyticsController<>().PlayerDeath(static_cast<TriggerType>(type));
}

engine::Routine Core_CharacterDeath::Resurrect() {
    FindDeathPartners();
    Show().OnResurrectionStart();
    // The presentation can delay the return for as many frames as it needs; the track and the
    // runner stay untouched until it lets go.
    while (Show().HoldsResurrection())
        co_await engine::NextFrame();
    // The track is rebuilt before the runner is moved, since PlaceOnRebuiltTrack further down
    // needs the new tiles.
    if (Gen) Gen->ResetGen();
    ResetToOrigin();
    ResetStatus();
    StartRunAgain();
    if (CoinC) CoinC->ReturnAllCoins();
    if (pickUpM) pickUpM->ResRemove();
    // These are set here whatever the StartRunAgain override does. Clearing DropSpeed matters
    // most: left on, UpdateDropSpeed would overwrite the new run's speed with the crash curve.
    SlipStatus = false;
    acceptInput = true;
    DropSpeed = false;
    Dead = false;
    RessRoads = true;
    ActiveBoostTime = 0;
    // Ends a border push left over from a fatal bump, which returns from Death without resetting
    // it.
    ZOverride = 0;
    ++Resurrections;
    PlaceOnRebuiltTrack();
    CameraForceChange();
    Show().OnResurrected();
    co_await engine::WaitForSeconds(ResurrectionGrace);
    RessRoads = false;
}
