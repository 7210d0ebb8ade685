// The HUD's per-frame displays. Texts change only when their number does, and material values only
// while a fade is on its way, so a steady frame writes nothing.
#include "game/hud/Core_GuiControlSc.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/settings/Settings.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

#include <charconv>
#include <cmath>

namespace {

// Meter bar length at a full meter, and the spark's depth along it (empty end, travel).
constexpr float kBarFull = 1.225f;
constexpr float kSparkEmpty = 0.5659894f;
constexpr float kSparkTravel = 0.39541626f;
constexpr float kSparkRate = 10;

// Covers a share rate x dt of the remaining way: from 0 to 1 at rate 2 with 0.1 s frames it gives
// 0.2, then 0.36. The clamp keeps a long frame from overshooting. Short frames come close to the
// target without landing on it, so callers compare with thresholds.
float Approach(float x, float target, float rate, float dt) {
    return x + (target - x) * engine::Mathf::Clamp(rate * dt, 0.0f, 1.0f);
}

// Writes the number (and a suffix) into the text, reusing the text's storage.
void WriteNumber(engine::TextMesh* t, long long value, std::string& scratch, const char* suffix = "") {
    // Any 64-bit number with its sign fits into 20 characters, so the conversion cannot run out of
    // room.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    scratch.assign(buf, end);
    // The scratch string is filled even when there is no text object, as UpdateScoreAndSouls takes
    // the digit count from it.
    scratch += suffix;
    if (t) t->text.assign(scratch);
}

void ShowObject(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

void ShowGroup(engine::Transform* t, bool on) {
    if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}

void ShowRenderer(engine::MeshRenderer* r, bool on) {
    if (r && r->enabled() != on) r->SetEnabled(on);
}

} // namespace

void Core_GuiControlSc::Update() {
    const float dt = engine::Time::deltaTime();
    // Runs before the Active check, so the distance panel keeps moving while the rest of the HUD
    // is off.
    UpdateDistanceMeter(dt);
    if (!Active) return;
    UpdateObjectiveBanner(dt);
    UpdateMorphButton(dt);
    UpdateScoreAndSouls();
    UpdateBoostMeter(dt);
    UpdatePowerIcon(D_Shield, SceneNames::GuiShieldIcon, CC ? CC->Boost_Shield : 0, ShieldSwitch, dt);
    UpdatePowerIcon(D_Magnet, SceneNames::GuiMagnetIcon, CC ? CC->Boost_Magnet : 0, MagnetSwitch, dt);
    UpdatePowerIcon(D_Run, SceneNames::GuiRunIcon, CC ? CC->Boost_InviRun : 0, RunSwitch, dt);
}

int Core_GuiControlSc::NextCheckpoint() const {
    const int n = static_cast<int>(dm_Checkpoints.size());
    if (db_CurrentCheckpint < n) return dm_Checkpoints[db_CurrentCheckpint];
    // Past the list the goals are multiples of 1000 counted from zero, not from the last entry:
    // with three entries, index 3 gives 1000 and index 4 gives 2000.
    return (db_CurrentCheckpint - n) * 1000 + 1000;
}

// Shows the panel around each checkpoint. For one at 500 it comes out at 489, counts up to 500,
// pulses there, holds that number, and moves on to the next checkpoint at 506. Away from
// checkpoints the panel shows the gems while the resurrection menu is open, and otherwise slides
// back.
void Core_GuiControlSc::UpdateDistanceMeter(float dt) {
    if (!DistanceText || !SC) return;
    const int d = static_cast<int>(std::floor(SC->Distance.GetValue()));
    const int c = NextCheckpoint();
    if (c < d + 12) {
        ShowObject(DistanceText, true);
        ShowObject(GemText, false);
        ShowGroup(GemPlane, false);
        dm_Active = true;
        if (c >= d) db_displayValue = d;
    } else if (resG && resG->MenuActive) {
        ShowObject(GemText, true);
        ShowGroup(GemPlane, true);
        ShowObject(DistanceText, false);
        dm_Active = true;
        const int gems = SC->Cur_Gems.GetValue();
        if (gems != shownGems_) {
            shownGems_ = gems;
            WriteNumber(GemText, gems, digits_);
        }
    } else {
        // The texts are left as they are, so the panel slides away with its last content still on
        // it.
        dm_Active = false;
    }
    if (d >= c && !db_Accent) {
        db_Accent = true;
        db_AccentValue = 1;
    }
    // Moves on by one checkpoint a frame and arms the pulse again. The new goal takes effect on
    // the next frame, since c was read above.
    if (c < d - 5) {
        db_Accent = false;
        ++db_CurrentCheckpint;
    }

    if (db_AccentValue > 0.01f) {
        // With 0.05 s frames the pulse value goes from 1 to 0.9, so the first enlarged frame adds
        // 0.018 to the scale.
        db_AccentValue = Approach(db_AccentValue, 0, 2, dt);
        // The pulse ends at the rest scale exactly.
        const float grow = db_AccentValue > 0.01f ? 0.02f * db_AccentValue : 0;
        DistanceText->transform()->SetLocalScale(db_textScale + engine::Vector3{grow, grow, grow});
    }

    dm_posA = Approach(dm_posA, dm_Active ? 1.0f : 0.0f, 2, dt);
    if (dm_posA > 0.0001f && dm_posA < 0.9999f && GuiParts.size() > 5 && GuiParts[5]) {
        engine::Vector3 p = GuiParts[5]->localPosition();
        p.z = dm_pos + 0.2f * dm_posA;
        GuiParts[5]->SetLocalPosition(p);
    }
    // A number that changes while the panel is hidden is not recorded as shown, so it gets written
    // once the panel starts to come out.
    if (dm_posA > 0.0001f && db_displayValue != shownDistance_) {
        shownDistance_ = db_displayValue;
        WriteNumber(DistanceText, db_displayValue, digits_, "m");
    }
}

void Core_GuiControlSc::UpdateScoreAndSouls() {
    if (!SC) return;
    const int score = SC->ScoreSum.GetValue();
    if (score != CurrentScoreDisp) {
        CurrentScoreDisp = score;
        WriteNumber(ScoreDispMeshDisp, score, digits_);
        // Has to come before the souls are written, because digits_ holds the score's digits only
        // until then.
        UpdateScoreDisplay(static_cast<int>(digits_.size()));
    }
    const int souls = SC->Souls.GetValue();
    if (souls != CurrentSoulsDisp) {
        CurrentSoulsDisp = souls;
        WriteNumber(SoulsDispMeshDisp, souls, digits_);
    }
}

void Core_GuiControlSc::UpdateScoreDisplay(int length) {
    // A score of 1234567 has seven digits and takes entry 1; lengths other than 7, 8 and 9 take
    // entry 0.
    const int index = length == 7 ? 1 : length == 8 ? 2 : length == 9 ? 3 : 0;
    if (index == ScoreDisplayCurrent) return;
    ScoreDisplayCurrent = index;
    if (ScoreDisplayMF && index < static_cast<int>(ScoreDisplayEl.size()))
        ScoreDisplayMF->sharedMesh = ScoreDisplayEl[index];
}

void Core_GuiControlSc::UpdateBoostMeter(float dt) {
    if (!CC) return;
    // Boost runs from 0 to 100: at 50 the fill is 0.5 and the bar's z scale 1.225 x 0.5 = 0.6125.
    const float fill = engine::Mathf::Clamp(CC->Boost * 0.01f, 0.0f, 1.0f);
    if (CC->Boost != CurrentBoostMetr) {
        CurrentBoostMetr = CC->Boost;
        if (BoostIndiT) {
            engine::Vector3 s = BoostIndiT->localScale();
            s.z = kBarFull * fill;
            BoostIndiT->SetLocalScale(s);
        }
    }
    BoostActive = CC->Boost > 99.9999f;

    if (boostParticle) {
        // The spark is emitted only while a boost is running, and it rides on the end of the bar
        // as the meter changes.
        const bool morphed = CC->ActiveBoostTime > 0;
        const float rate = morphed ? kSparkRate : 0;
        if (boostParticle->emissionRate != rate) boostParticle->emissionRate = rate;
        if (morphed) {
            engine::Vector3 p = boostParticle->transform()->localPosition();
            p.z = kSparkEmpty - kSparkTravel * fill;
            boostParticle->transform()->SetLocalPosition(p);
        }
    }

    const float a = engine::Mathf::Clamp(1.5f * dt, 0.0f, 1.0f);
    engine::Material* glow = glowMat_.get();
    // Easing alone would not reach the ends, so the value snaps to 1 above 0.95 and to 0 below
    // 0.05. After that neither branch runs, and the material is not written again until the
    // meter's state changes.
    if (BoostActive && BoostAnim < 1) {
        ShowRenderer(BoostactiveT, true);
        BoostAnim += (1 - BoostAnim) * a;
        if (BoostAnim > 0.95f) BoostAnim = 1;
        if (glow) glow->SetFloat(Blend, BoostAnim);
    } else if (!BoostActive && BoostAnim > 0) {
        BoostAnim -= BoostAnim * a;
        if (BoostAnim < 0.05f) {
            BoostAnim = 0;
            ShowRenderer(BoostactiveT, false);
        }
        if (glow) glow->SetFloat(Blend, BoostAnim);
    }
}

// Takes the icon pointer by reference, so a renderer found here is stored in the HUD's own member.
// The icon is steady from BlinkFrom seconds upwards, blinks below that and goes off at 0.
void Core_GuiControlSc::UpdatePowerIcon(engine::MeshRenderer*& icon, const char* name, float left,
                                        float& timer, float dt) {
    if (!icon)
        if (engine::GameObject* go = engine::GameObject::FindIncludingInactive(name))
            icon = go->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!icon) return;
    // A timer that overshoots below zero counts as run out.
    const float t = left > 0 ? left : 0;
    const bool shown = icon->enabled();
    if (!shown && t >= BlinkFrom) {
        icon->SetEnabled(true);
    } else if (shown && t == 0) {
        icon->SetEnabled(false);
    } else if (t > 0 && t < BlinkFrom) {
        // A frame may land the half-period exactly on 0 (0.05 s frames): that ends the half too.
        // Reduced flashing blinks at a calm pace.
        const float half = Settings::On(SettingId::ReducedFlashing) ? CalmBlinkHalf : BlinkHalf;
        // The timer's sign is the blink phase: positive counts down the lit half, negative counts
        // up the dark one. With halves of 0.1 s and 0.05 s frames, the icon is lit for two frames
        // and dark for two. A timer at 0 begins with a lit half.
        if (timer > 0) {
            timer -= dt;
            if (timer <= 0) {
                timer = -half;
                icon->SetEnabled(false);
            }
        } else {
            timer += dt;
            if (timer >= 0) {
                timer = half;
                icon->SetEnabled(true);
            }
        }
    }
}

void Core_GuiControlSc::UpdateObjectiveBanner(float dt) {
    if (!od_root) return; // no banner in the scene: reported once at activation
    // Checks one objective per frame. While another banner is up, DisplayObjectiveComplition
    // returns false and the objective stays uncounted, so it is tried again three frames later;
    // two completed together are shown one after the other.
    if (!CountedObjectives[callCicle] && OT && OT->GetObjectiveStatus(callCicle) &&
        DisplayObjectiveComplition(callCicle))
        CountedObjectives[callCicle] = true;
    callCicle = (callCicle + 1) % 3;

    od_blendAnim = Approach(od_blendAnim, od_animActive ? 1.0f : 0.0f, od_animActive ? 2.0f : 3.0f, dt);
    if (od_blendAnim > 0.0001f && od_blendAnim < 0.9999f) {
        if (od_backplateMat) od_backplateMat->SetFloat(Blend, od_blendAnim);
        if (od_avatar) od_avatar->SetFloat(Blend, od_blendAnim);
        if (od_headerText) od_headerText->color.a = od_blendAnim;
        if (od_dicrText) od_dicrText->color.a = od_blendAnim;
    }
    if (od_blendAnim > 0.005f && !od_root->activeSelf())
        od_root->SetActive(true);
    else if (od_blendAnim < 0.005f && od_root->activeSelf())
        od_root->SetActive(false);
}

bool Core_GuiControlSc::DisplayObjectiveComplition(int index) {
    if (od_functionLock) return false;
    StartRoutine(ShowObjective(index));
    return true;
}

engine::Routine Core_GuiControlSc::ShowObjective(int index) {
    // Held for 3.5 + 1 = 4.5 s, so the text is not replaced while the earlier banner is still
    // fading out.
    od_functionLock = true;
    if (OT && od_dicrText)
        if (auto task = OT->GetCurrentObjective(index))
            od_dicrText->text = ResolveTextSizeWithMax(task->GetMainMessageOnly(), 20, 2);
    od_animActive = true;
    co_await engine::WaitForSeconds(BannerShown);
    od_animActive = false;
    co_await engine::WaitForSeconds(BannerGap);
    od_functionLock = false;
}

void Core_GuiControlSc::UpdateMorphButton(float dt) {
    // The meter has to equal FullMeter exactly, with no boost running and the runner alive.
    const bool ready =
        CC && CC->Boost == Core_CharacterBoosts::FullMeter && CC->ActiveBoostTime < 0.0001f && !CC->Dead;
    mb_anim = Approach(mb_anim, ready ? 1.0f : 0.0f, ready ? 3.0f : 6.0f, dt);

    // The button shows from 0.01 but works only above 0.3. Fading in with 0.05 s frames gives
    // 0.15, 0.28 and 0.39, so it is switched on in the third frame.
    if (mb_sc) {
        if (mb_anim > 0.3f)
            mb_sc->SetEnabled(true);
        else if (mb_anim < 0.3f)
            mb_sc->SetEnabled(false);
    }
    if (mb_anim > 0.01f)
        ShowMorphButton(true);
    else if (mb_anim < 0.01f)
        ShowMorphButton(false);

    if (mb_anim > 0.2f && mb_sc && mb_sc->Active) {
        // Taken back before the boost starts, so one press activates it once.
        mb_sc->Active = false;
        if (CC) CC->ActivateBoost();
    }
    if (mb_anim > 0.01f && mb_anim < 1.0f) {
        if (mb_mat) mb_mat->SetFloat(Blend, mb_anim);
        // The glow runs ahead of the button and reaches 1 when the button is two thirds in.
        if (mg_mat) mg_mat->SetFloat(Blend, 1.5f * mb_anim);
    }
}
