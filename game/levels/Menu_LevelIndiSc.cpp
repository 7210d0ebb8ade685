/*
 * Fills the level panel with the player's level, progress dots, coming rewards and objectives,
 * pick-up levels and character name. Ini gathers the references and refreshes everything; after
 * that Update polls the two tab buttons and redraws the dots while tab 0 is open.
 * UpdateLevelStatus sets the dot target and texts at once, but leaves the reward slots to a
 * routine that runs a frame later. TrgDots and CurrentDots link the dot drawing with
 * AnimNextLevel, which waits for the full row before it raises the level.
 */
#include "game/levels/Menu_LevelIndiSc.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/utils/SceneNames.h"

#include <string>

REGISTER_COMPONENT(Menu_LevelIndiSc);

void Menu_LevelIndiSc::Describe(engine::TypeBuilder& t) {
    t.Field("Dots", &Menu_LevelIndiSc::Dots);
    t.Field("DotM", &Menu_LevelIndiSc::DotM);
    t.Field("Stars", &Menu_LevelIndiSc::Stars);
    t.Field("StarsM", &Menu_LevelIndiSc::StarsM);
    t.Field("CurLevel", &Menu_LevelIndiSc::CurLevel);
    t.Field("NextLevel", &Menu_LevelIndiSc::NextLevel);
    t.Field("LevelRewardText", &Menu_LevelIndiSc::LevelRewardText);
    t.Field("RewardObj", &Menu_LevelIndiSc::RewardObj);
    t.Field("ObjectiveDisplay", &Menu_LevelIndiSc::ObjectiveDisplay);
    t.Field("Btns", &Menu_LevelIndiSc::Btns);
    t.Field("submenus", &Menu_LevelIndiSc::submenus);
    t.Field("PickUpStatusHolders", &Menu_LevelIndiSc::PickUpStatusHolders);
    t.Field("characterNameInCharacterView", &Menu_LevelIndiSc::characterNameInCharacterView);
    t.Method("Ini", &Menu_LevelIndiSc::Ini);
}

namespace {
const engine::Color kUnlocked{0.99607843f, 0.78431374f, 0.3019608f, 1};
const engine::Color kLocked{0.64f, 0.64f, 0.64f, 0.64f};

void SetText(const std::vector<engine::TextMesh*>& texts, std::size_t i, const std::string& s) {
    if (i < texts.size() && texts[i]) texts[i]->text = s;
}
std::string L(const char* key) {
    return LocalizationController::GetStr(key);
}
// Gives null when the parent, the child or its text is absent, so callers need to test just the
// result.
engine::TextMesh* TextOf(engine::Transform* parent, const char* name) {
    engine::Transform* c = parent ? parent->Find(name) : nullptr;
    return c ? c->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}
engine::MeshRenderer* RendererOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}
} // namespace

// References still null are looked up again on every call, so an object that appears later is
// picked up then.
void Menu_LevelIndiSc::CheckInitialize() {
    if (engine::GameObject* sc = engine::GameObject::Find(SceneNames::SceneControl))
        if (!LC) LC = sc->GetComponent<Core_LevelControlSc>();
    if (!BD) BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    if (!CR) CR = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    if (!OT) OT = engine::GameObject::FindComponent<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
    if (!MenuCam)
        if (engine::GameObject* cam = engine::GameObject::FindIncludingInactive(SceneNames::MenuCamera))
            MenuCam = cam->GetComponent<engine::Camera>();
    // The button materials and label colours are recorded once, because SwapBtnMat and ChangeMenus
    // overwrite them on the buttons. Reading them again with tab 1 open would record them the
    // wrong way round.
    if (initialized_) return;
    initialized_ = true;
    for (int i = 0; i < 2 && i < (int)Btns.size(); ++i) {
        if (!Btns[i]) continue;
        if (auto* r = RendererOf(Btns[i]->transform()->Find(SceneNames::Plate)))
            btnMats_[i] = r->sharedMaterial();
        if (auto* t = TextOf(Btns[i]->transform(), "Text")) btnTextColours_[i] = t->color;
    }
}

// CheckInitialize has to come first: the steps after it use the recorded colours and materials and
// the references it finds. Without a level control the panel shows level 1, and without a tracker
// no progress.
void Menu_LevelIndiSc::Ini() {
    CheckInitialize();
    tab = 0;
    ChangeMenus();
    UpdatePickUpStatus();
    SwapBtnMat(false);
    UpdateLevelStatus(LC ? LC->PlayerLevel() : 1, OT ? OT->GetProgress() : 0);
    UpdateName();
}

void Menu_LevelIndiSc::ChangeMenus() {
    for (int i = 0; i < (int)submenus.size(); ++i)
        if (submenus[i]) submenus[i]->SetActive(i == tab);
    // The selected tab's label takes the first colour.
    for (int i = 0; i < 2 && i < (int)Btns.size(); ++i)
        if (Btns[i])
            if (auto* t = TextOf(Btns[i]->transform(), "Text")) t->color = btnTextColours_[i == tab ? 0 : 1];
}

// With t false each plate wears its own recorded material; with t true the two are exchanged.
// Callers pass true for tab 1, so the selected plate always gets material 0. Nothing changes
// unless both materials were recorded.
void Menu_LevelIndiSc::SwapBtnMat(bool t) {
    swapped_ = t;
    for (int i = 0; i < 2 && i < (int)Btns.size(); ++i)
        if (Btns[i] && btnMats_[0] && btnMats_[1])
            if (auto* r = RendererOf(Btns[i]->transform()->Find(SceneNames::Plate)))
                r->SetSharedMaterial(btnMats_[(i == 1) == !t ? 1 : 0]);
}

// Should both buttons be pressed in one frame, both presses are used up and the second tab wins.
void Menu_LevelIndiSc::Updatebtns() {
    for (int i = 0; i < 2 && i < (int)Btns.size(); ++i) {
        if (!Btns[i] || !Btns[i]->Active) continue;
        Btns[i]->Active = false;
        tab = i;
        ChangeMenus();
        SwapBtnMat(i == 1);
    }
}

void Menu_LevelIndiSc::Update() {
    if (tab == 0) {
        UpdateDots();
        UpdateStars();
    }
    Updatebtns();
}

// Goes before UpdateStars, which draws from CurrentDots. AnimNextLevel also watches this value to
// learn that the target has been taken over.
void Menu_LevelIndiSc::UpdateDots() {
    CurrentDots = TrgDots;
}

void Menu_LevelIndiSc::UpdateStars() {
    StarStatus = LevelScreen::ShowDots(Dots, DotM, Stars, StarsM, CurrentDots);
}

// Progress outside 0 to 3 is clamped before it indexes the table: 2 gives 7 dots, enough for two
// stars. In LevelRewardText, entries 0 and 1 head the current level's rituals, and 2 and 3 the
// next level's rewards.
void Menu_LevelIndiSc::UpdateLevelStatus(int TrgLev, int Prog) {
    TrgDots = LevelScreen::DotsForProgress[std::clamp(Prog, 0, 3)];
    const std::string lv = L("LV_ID") + " ";
    for (std::size_t i = 0; i < 2; ++i) {
        SetText(CurLevel, i, lv + std::to_string(TrgLev));
        SetText(NextLevel, i, lv + std::to_string(TrgLev + 1));
        SetText(LevelRewardText, i,
                L("LEVEL_ID") + " " + std::to_string(TrgLev) + " " + L("RITUALS_ID") + ":");
        SetText(LevelRewardText, i + 2,
                L("LEVEL_ID") + " " + std::to_string(TrgLev + 1) + " " + L("REWARDS_ID") + ":");
    }
    // The reward headings are switched back on and the "Level_Max" labels beside them off,
    // whatever the level.
    for (std::size_t i = 2; i < 4 && i < LevelRewardText.size(); ++i)
        if (engine::TextMesh* t = LevelRewardText[i]) {
            t->gameObject()->SetActive(true);
            if (engine::Transform* parent = t->transform()->parent())
                for (const char* n : {"Level_Max", "Level_MaxShadow"})
                    if (engine::Transform* m = parent->Find(n)) m->gameObject()->SetActive(false);
        }
    // On a hidden panel the texts change, but the reward slots and objectives stay as they were
    // until a later call finds it active.
    if (gameObject()->activeInHierarchy()) StartRoutine(UpdateRewards());
    UpdatePickUpStatus();
}

// Rebuilds the whole row of slots. After the first wait it runs through without another, so when
// two of these are started in one frame, the later one replaces the slots of the earlier.
engine::Routine Menu_LevelIndiSc::UpdateRewards() {
    co_await engine::NextFrame();
    for (engine::GameObject* s : slots)
        if (s) engine::Object::Destroy(s);
    // Cleared even if no new slots can be built, so that no pointer to a destroyed object is left
    // behind.
    slots.clear();
    if (LC && BD && RewardObj && !submenus.empty() && submenus[0]) {
        const LevelData next = LC->GetLevelData(LC->PlayerLevel() + 1);
        const std::vector<RevardTicket> tickets = LevelScreen::Tickets(next, *BD, LC->Boostlevel, true);
        engine::Transform* body = submenus[0]->transform();
        float w = 0.3f;
        if (MenuCam) {
            // The body's own depth goes into the viewport point, so the right edge is measured at
            // the distance where the slots lie. Turned into the body's local space, its x is the
            // half width SlotX expects; without a camera 0.3 stands in.
            const engine::Vector3 edge =
                MenuCam->ViewportToWorldPoint({1, 0.5f, MenuCam->WorldToViewportPoint(body->position()).z});
            w = body->InverseTransformPoint(edge).x;
        }
        const int n = static_cast<int>(tickets.size());
        // SlotX counts slots from 1, hence a - 1 for the ticket.
        for (int a = 1; a <= n; ++a) {
            const RevardTicket& t = tickets[a - 1];
            engine::GameObject* slot = engine::Object::Instantiate(RewardObj, body);
            slot->SetActive(true);
            slot->transform()->SetLocalPosition({LevelScreen::SlotX(a, n, w), SlotY, 0});
            slots.push_back(slot);
            if (auto* r = slot->GetComponent<engine::MeshRenderer>())
                if (auto tex = engine::RenderAssets::LoadTexture("Menu/BoostIcons/" + t.TextureS))
                    r->material()->SetTexture("_MainTex", tex);
            const std::string d = LocalizationController::GetStr(t.Description);
            if (auto* tm = TextOf(slot->transform(), SceneNames::ObjectiveText)) tm->text = d;
            if (auto* tm = TextOf(slot->transform(), "ObjectiveTextShadow")) tm->text = d;
            // A ticket of level 0 hides the level plate and number. Others show one more than the
            // ticket holds, so level 2 reads "3".
            const bool level = t.Level != 0;
            for (const char* name : {SceneNames::LevelPlane, SceneNames::LevelText})
                if (engine::Transform* c = slot->transform()->Find(name)) c->gameObject()->SetActive(level);
            if (auto* lt = TextOf(slot->transform(), SceneNames::LevelText))
                lt->text = std::to_string(t.Level + 1);
        }
    }
    UpdateObjectives();
}

// Shows the objectives of the level after the player's. Displays without a task, or all of them
// when there is no such level challenge, keep what they showed before.
void Menu_LevelIndiSc::UpdateObjectives() {
    if (!LC) return;
    const std::shared_ptr<Challenge> next = LC->GetLevelChallange(LC->PlayerLevel() + 1);
    if (!next) return;
    for (int i = 0; i < 3 && i < (int)ObjectiveDisplay.size(); ++i)
        if (ObjectiveDisplay[i] && next->tasks[i])
            ObjectiveDisplay[i]->DisplayObjective(next->tasks[i]->GetMessage(), next->tasks[i]->counter,
                                                  next->tasks[i]->limmit, i);
}

// Holder i shows entry i of BD->PickUpData, so the scene's list must keep the same order. Level 0
// counts as locked: full grey, no level plate and the faded name colour. Unlike the reward slots,
// the number here is the level itself.
void Menu_LevelIndiSc::UpdatePickUpStatus() {
    if (!BD) return;
    for (int i = 0; i < 6 && i < (int)PickUpStatusHolders.size(); ++i) {
        engine::Transform* h = PickUpStatusHolders[i];
        if (!h) continue;
        const PickUpData& d = BD->PickUpData[i];
        const std::string name = LocalizationController::GetStr(d.Name);
        const int level = d.GetLevel();
        for (const char* n : {SceneNames::ObjectiveText, "ObjectiveTextShadow"})
            if (auto* t = TextOf(h, n)) t->text = name;
        if (auto* r = RendererOf(h)) {
            if (auto tex = engine::RenderAssets::LoadTexture("Menu/BoostIcons/" + d.PickupTexture))
                r->material()->SetTexture("_MainTex", tex);
            r->material()->SetFloat("_GrayFactor", level != 0 ? 0.1f : 1.0f);
        }
        for (const char* n : {SceneNames::LevelPlane, SceneNames::LevelText})
            if (engine::Transform* c = h->Find(n)) c->gameObject()->SetActive(level != 0);
        if (auto* lt = TextOf(h, SceneNames::LevelText)) lt->text = std::to_string(level);
        if (auto* t = TextOf(h, SceneNames::ObjectiveText)) t->color = level != 0 ? kUnlocked : kLocked;
    }
}

void Menu_LevelIndiSc::UpdateName() {
    if (!characterNameInCharacterView) return;
    std::string name;
    // An index outside the character list leaves the name empty, so the text is then a single
    // space.
    if (CR && CR->ActiveChar >= 0 && CR->ActiveChar < (int)CR->CharacterData.size())
        name = LocalizationController::GetStr(CR->CharacterData[CR->ActiveChar].Name);
    characterNameInCharacterView->text = " " + name;
    if (!MenuCam) return;
    // Moves an object sideways to a screen edge and keeps its height and depth: a viewport
    // position of (0.2, 0.9, 5) pinned to 0 becomes (0, 0.9, 5). Here 0 is the left edge, for the
    // name, and 1 the right edge, for the buttons.
    auto pin = [this](engine::Transform* t, float x) {
        if (!t) return;
        engine::Vector3 v = MenuCam->WorldToViewportPoint(t->position());
        v.x = x;
        t->SetPosition(MenuCam->ViewportToWorldPoint(v));
    };
    pin(characterNameInCharacterView->transform(), 0);
    pin(transform()->Find(SceneNames::SounBtns), 1);
}

engine::Routine Menu_LevelIndiSc::AnimNextLevel() {
    TrgDots = LevelScreen::DotCount;
    // CurrentDots follows the target from Update, and there only while tab 0 is open, so with the
    // other tab selected this waits until the player returns.
    while (CurrentDots != LevelScreen::DotCount)
        co_await engine::NextFrame();
    if (LC) {
        // The level is recalculated before it is read, so the texts and rewards are those of the
        // new level; progress 0 then empties the row of dots.
        LC->CalculateLevel();
        UpdateLevelStatus(LC->PlayerLevel(), 0);
    }
}
