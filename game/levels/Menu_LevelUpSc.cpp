/*
 * Runs the level-up screen as a timed sequence on top of a per-frame animation. AnimateLevelUp
 * looks up the controllers, writes the level texts, and starts two more routines, one for the
 * objective rows and one for the reward slots. The routines mostly set goals: TrgDots for the dots
 * and a record in rewardAnims for each reward. Update then moves the dots, stars and rewards
 * towards those goals every frame. CheckInitialize has to run before the other steps, since they
 * read the pointers it fills.
 */
#include "game/levels/Menu_LevelUpSc.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/localization/LocalizationController.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/utils/SceneNames.h"

#include <string>

REGISTER_COMPONENT(Menu_LevelUpSc);

void Menu_LevelUpSc::Describe(engine::TypeBuilder& t) {
    t.Field("BackPlate", &Menu_LevelUpSc::BackPlate);
    t.Field("ObjectiveDisplay", &Menu_LevelUpSc::ObjectiveDisplay);
    t.Field("CurLevel", &Menu_LevelUpSc::CurLevel);
    t.Field("NextLevel", &Menu_LevelUpSc::NextLevel);
    t.Field("LevelRewardText", &Menu_LevelUpSc::LevelRewardText);
    t.Field("RewardObj", &Menu_LevelUpSc::RewardObj);
    t.Field("rewardParticle", &Menu_LevelUpSc::rewardParticle);
    t.Field("scaleAnim", &Menu_LevelUpSc::scaleAnim);
    t.Field("Dots", &Menu_LevelUpSc::Dots);
    t.Field("DotM", &Menu_LevelUpSc::DotM);
    t.Field("Stars", &Menu_LevelUpSc::Stars);
    t.Field("StarsM", &Menu_LevelUpSc::StarsM);
    t.Method("AnimateLevelUp", &Menu_LevelUpSc::StartAnimateLevelUp);
    t.Method("DeactivateMenu", &Menu_LevelUpSc::DeactivateMenu);
}

namespace {
// A missing index or a null entry is skipped, so callers can write to fixed indexes even when a
// layout has fewer texts.
void SetText(const std::vector<engine::TextMesh*>& texts, std::size_t i, const std::string& s) {
    if (i < texts.size() && texts[i]) texts[i]->text = s;
}
std::string L(const char* key) {
    return LocalizationController::GetStr(key);
}
} // namespace

// Looks up only what is still null, so it can run at each opening. A lookup may still leave a
// pointer null, which is why the code below tests them before use.
void Menu_LevelUpSc::CheckInitialize() {
    if (engine::GameObject* sc = engine::GameObject::Find(SceneNames::SceneControl))
        if (!LC) LC = sc->GetComponent<Core_LevelControlSc>();
    if (!BD) BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    if (!OT) OT = engine::GameObject::FindComponent<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
    if (!MenuCam)
        if (engine::GameObject* cam = engine::GameObject::FindIncludingInactive(SceneNames::MenuCamera))
            MenuCam = cam->GetComponent<engine::Camera>();
}

// Counted from the start, the texts and both routines come at 0 s, the pop-up at 0.5 s and the
// dots at 1 s.
engine::Routine Menu_LevelUpSc::AnimateLevelUp() {
    if (BackPlate) BackPlate->SetActive(true);
    CheckInitialize();
    UpdateLevelStatus();
    StartRoutine(UpdateObjectives());
    // Both counts go back to zero so that a second level-up lights the dots from the start.
    // Raising TrgDots at the end is what sets UpdateDots going.
    CurrentDots = 0;
    TrgDots = 0;
    StartRoutine(UpdateRewards());
    popUpDue_ = true;
    co_await engine::WaitForSeconds(0.5f);
    CallPopUp();
    co_await engine::WaitForSeconds(0.5f);
    TrgDots = LevelScreen::DotCount;
}

// Without a level controller the level counts as 1. A result of 0 from PopUpForLevel means no
// pop-up for this level, and nothing is sent.
void Menu_LevelUpSc::CallPopUp() {
    popUpDue_ = false;
    const int level = LC ? LC->PlayerLevel() : 1;
    if (const int n = LevelScreen::PopUpForLevel(level))
        if (engine::GameObject* pop = engine::GameObject::Find(SceneNames::PopupControl))
            pop->SendMessage("CallPopUp", n);
}

// The player level has already been raised here. With level 5 just reached, CurLevel shows 4 and
// NextLevel shows 5. In LevelRewardText, entries 0 and 1 head the rituals of level 4, entries 2
// and 3 head the rewards of level 5, and entry 4 announces level 5.
void Menu_LevelUpSc::UpdateLevelStatus() {
    const int l = LC ? LC->PlayerLevel() : 1;
    const std::string lv = L("LV_ID") + " ";
    for (std::size_t i = 0; i < 2; ++i) {
        SetText(CurLevel, i, lv + std::to_string(l - 1));
        SetText(NextLevel, i, lv + std::to_string(l));
        SetText(LevelRewardText, i,
                L("LEVEL_ID") + " " + std::to_string(l - 1) + " " + L("RITUALS_ID") + ":");
        SetText(LevelRewardText, i + 2,
                L("LEVEL_ID") + " " + std::to_string(l) + " " + L("REWARDS_ID") + ":");
    }
    SetText(LevelRewardText, 4, L("YOU_REACHED_LEVEL") + " " + std::to_string(l));
}

// Works in two passes: the rows are first shown at zero without animation, then filled one by one.
engine::Routine Menu_LevelUpSc::UpdateObjectives() {
    if (!LC) co_return;
    // The routine holds its own shared pointer, so the challenge and its tasks stay alive across
    // the waits below.
    const std::shared_ptr<Challenge> done = LC->GetLevelChallange(LC->PlayerLevel());
    if (!done) co_return;
    for (int f = 0; f < 3 && f < (int)ObjectiveDisplay.size(); ++f)
        if (ObjectiveDisplay[f] && done->tasks[f])
            ObjectiveDisplay[f]->DisplayObjective(done->tasks[f]->GetMessage(), 0, done->tasks[f]->limmit, f);
    co_await engine::WaitForSeconds(0.5f);
    for (int f = 0; f < 3 && f < (int)ObjectiveDisplay.size(); ++f) {
        // The huge value is clamped to the task's limit, so any normal limit gives a full bar.
        // With a limit of 50 the text reads "50 / 50" and the bar fills from 1.2 / 50 = 0.024 to
        // 1.
        if (ObjectiveDisplay[f] && done->tasks[f])
            ObjectiveDisplay[f]->DisplayObjective(done->tasks[f]->GetMessage(), 10000000000.0,
                                                  done->tasks[f]->limmit, f, 1.2);
        // Rows start at 0.5, 1.2 and 1.9 s. A fill takes about one second, so neighbouring rows
        // overlap slightly. The wait also runs for an empty row, which keeps the rhythm.
        co_await engine::WaitForSeconds(0.7f);
    }
}

// Rebuilds the reward slots from the template and queues one animation record for each ticket.
engine::Routine Menu_LevelUpSc::UpdateRewards() {
    for (engine::GameObject* s : slots)
        if (s) engine::Object::Destroy(s);
    slots.clear();
    // The records point into the slots just destroyed, so they must be dropped before the wait, or
    // Update would go on animating those objects.
    rewardAnims.clear();
    co_await engine::WaitForSeconds(1);
    if (!LC || !BD || !RewardObj || !BackPlate) co_return;
    const LevelData level = LC->GetLevelData(LC->PlayerLevel());
    const std::vector<RevardTicket> tickets = LevelScreen::Tickets(level, *BD, LC->Boostlevel, false);
    const int n = static_cast<int>(tickets.size());
    float w = 0.3f;
    if (MenuCam) {
        // Takes the right edge of the view at the back plate's depth and converts it to the
        // plate's local x, so the spacing of the slots follows the screen's shape. Without a
        // camera the width stays 0.3.
        const engine::Vector3 edge = MenuCam->ViewportToWorldPoint(
            {1, 0.5f, MenuCam->WorldToViewportPoint(BackPlate->transform()->position()).z});
        w = BackPlate->transform()->InverseTransformPoint(edge).x;
    }
    // The count starts at 1 because SlotX is given a one-based position; the ticket index is
    // therefore a - 1.
    for (int a = 1; a <= n; ++a) {
        const RevardTicket& t = tickets[a - 1];
        engine::GameObject* slot = engine::Object::Instantiate(RewardObj, BackPlate->transform());
        slot->SetActive(true);
        slot->transform()->SetLocalPosition({LevelScreen::SlotX(a, n, w), 0.1f, -0.188f});
        slots.push_back(slot);
        AnimatedRewardObject rec;
        rec.Root = slot->transform()->Find("RewardSlotRoot");
        auto text = [slot](const char* name) -> engine::TextMesh* {
            engine::Transform* c = slot->transform()->Find(name);
            return c ? c->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
        };
        rec.DiscrText = text(SceneNames::ObjectiveText);
        rec.DiscrTextShadow = text("ObjectiveTextShadow");
        const std::string description = LocalizationController::GetStr(t.Description);
        if (rec.DiscrText) rec.DiscrText->text = description;
        if (rec.DiscrTextShadow) rec.DiscrTextShadow->text = description;
        if (rec.Root) {
            if (auto* r = rec.Root->gameObject()->GetComponent<engine::MeshRenderer>()) {
                rec.RewardTex = r->material();
                // If the icon can't be loaded, the slot keeps the texture it came with.
                if (auto tex = engine::RenderAssets::LoadTexture("Menu/BoostIcons/" + t.TextureS))
                    rec.RewardTex->SetTexture("_MainTex", tex);
            }
            engine::Transform* plane = rec.Root->Find(SceneNames::LevelPlane);
            engine::Transform* lt = rec.Root->Find(SceneNames::LevelText);
            if (plane) {
                // The level plate and its number are shown only from level 2 upwards.
                plane->gameObject()->SetActive(t.Level > 1);
                if (auto* r = plane->gameObject()->GetComponent<engine::MeshRenderer>())
                    rec.levelBackPlate = r->material();
            }
            if (lt) {
                lt->gameObject()->SetActive(t.Level > 1);
                rec.LevelText = lt->gameObject()->GetComponent<engine::TextMesh>();
                if (rec.LevelText) rec.LevelText->text = std::to_string(t.Level);
            }
            if (rewardParticle) {
                engine::GameObject* fx = engine::Object::Instantiate(rewardParticle, rec.Root);
                rec.Partcles = fx->GetComponent<engine::ParticleSystem>();
            }
            // Starts at zero size, because AnimateRewards leaves a waiting slot untouched and it
            // would otherwise be visible before its turn.
            rec.Root->SetLocalScale({0, 0, 0});
        }
        // A negative clock serves as the delay: the first slot starts at 0, the third at -2, so it
        // begins two seconds later.
        rec.Anim2 = -(a - 1);
        rewardAnims.push_back(rec);
    }
}

// Each record has two values: Anim2 is the slot's clock in seconds, and Anim is its fade from 0
// towards 1.
void Menu_LevelUpSc::AnimateRewards(float dt) {
    for (AnimatedRewardObject& r : rewardAnims) {
        r.Anim2 += dt;
        if (r.Anim2 <= 0) continue;
        // Closes a share of the remaining gap each frame, so the fade slows as it nears 1. With dt
        // = 0.02 it goes 0, 0.04, 0.0784. The cap at 1 prevents overshoot on frames longer than
        // half a second.
        r.Anim += (1 - r.Anim) * std::min(2 * dt, 1.0f);
        if (r.DiscrText) r.DiscrText->color.a = r.Anim;
        if (r.LevelText) r.LevelText->color.a = r.Anim;
        if (r.DiscrTextShadow) r.DiscrTextShadow->color.a = r.Anim * 0.5f;
        if (r.levelBackPlate) r.levelBackPlate->SetFloat("_Blend", r.Anim);
        if (r.RewardTex) r.RewardTex->SetFloat("_Blend", r.Anim);
        // With an empty curve the slot grows evenly to full size in one second.
        const float s = scaleAnim.length() ? scaleAnim.Evaluate(r.Anim2) : std::min(r.Anim2, 1.0f);
        if (r.Root) r.Root->SetLocalScale({s, s, s});
        // The flag limits the burst to one per slot, 1.5 s after that slot's own start.
        if (r.Anim2 > 1.5f && !r.ParticlesSpawned) {
            r.ParticlesSpawned = true;
            if (r.Partcles) r.Partcles->Emit(10);
        }
    }
}

// The reward slots are not destroyed here; they stay until the next UpdateRewards replaces them.
void Menu_LevelUpSc::DeactivateMenu() {
    if (popUpDue_) CallPopUp();
    if (BackPlate) BackPlate->SetActive(false);
}

// A lowered target applies at once, while a raised one is reached dot by dot. Leftover time is
// carried over, so starting from an empty timer, a frame 2.5 intervals long lights two dots and
// keeps half an interval. The timer is cleared once the target is met.
void Menu_LevelUpSc::UpdateDots(float dt) {
    if (CurrentDots > TrgDots) CurrentDots = TrgDots;
    if (CurrentDots < TrgDots) {
        dotTimer_ += dt;
        while (dotTimer_ >= LevelScreen::DotSeconds && CurrentDots < TrgDots) {
            dotTimer_ -= LevelScreen::DotSeconds;
            ++CurrentDots;
        }
    } else {
        dotTimer_ = 0;
    }
}

// Compares the stars with those of the previous frame, so a star's particles play only when it
// turns from off to on, not on every frame it is lit.
void Menu_LevelUpSc::UpdateStars() {
    const std::array<bool, 3> on = LevelScreen::ShowDots(Dots, DotM, Stars, StarsM, CurrentDots);
    for (int s = 0; s < 3; ++s) {
        if (on[s] && !StarStatus[s] && s < (int)Stars.size() && Stars[s])
            if (engine::Transform* p = Stars[s]->transform()->Find(SceneNames::LevelStarParticle))
                if (auto* ps = p->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play();
        StarStatus[s] = on[s];
    }
}

// The dots move first, so a star reacts in the same frame as the dot that earns it.
void Menu_LevelUpSc::Update() {
    const float dt = engine::Time::deltaTime();
    UpdateDots(dt);
    UpdateStars();
    AnimateRewards(dt);
}
