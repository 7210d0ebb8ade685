/*
 * Keeps the open sub-menu in ActiveMenu and switches the panel's parts on and off around it. The
 * Get methods close or open a menu over a shared base that shows the panel, puts the list back at
 * its rest height and blocks the main menu. For the boost list, GetBoost stores the slot and
 * IniBoostArray makes the rows; Update then scrolls them, turns clicks into changes of the
 * character controller's ActiveBoostPowers and hides rows outside the window. Row i is
 * TempArray[i], BtnsArray[i], BtnsArray2[i] and ActiveBoostarray[i + 1], so these four must be
 * filled and cleared together.
 */
#include "game/menu/Menu_SubMenuSc.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/BoostBuild.h"
#include "game/menu/MenuPointer.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_DimondIndiSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_ScoreIndiSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Mathf;
using engine::Transform;
using engine::Vector3;

REGISTER_COMPONENT(Menu_SubMenuSc);

// The component pointers and the list's root and arrow are not bound here: Wire and
// ActivateSubMenuBase look them up at run time.
void Menu_SubMenuSc::Describe(engine::TypeBuilder& t) {
    t.Field("SlideM", &Menu_SubMenuSc::SlideM);
    t.Field("ArrayBounds", &Menu_SubMenuSc::ArrayBounds);
    t.Field("RowSpacing", &Menu_SubMenuSc::RowSpacing);
    t.Field("BoostDataSlotP", &Menu_SubMenuSc::BoostDataSlotP);
    t.Field("SliderIndi", &Menu_SubMenuSc::SliderIndi);
    t.Field("SliderBack", &Menu_SubMenuSc::SliderBack);
    t.Field("BackPlates", &Menu_SubMenuSc::BackPlates);
    t.Field("ScoreMenuElements", &Menu_SubMenuSc::ScoreMenuElements);
    t.Field("ScoreIndi", &Menu_SubMenuSc::ScoreIndi);
    t.Field("CharMenuElements", &Menu_SubMenuSc::CharMenuElements);
    t.Field("LevelIndi", &Menu_SubMenuSc::LevelIndi);
    t.Field("LevelUpIndi", &Menu_SubMenuSc::LevelUpIndi);
    t.Field("MenuHeader", &Menu_SubMenuSc::MenuHeader);
    t.Field("BtnMats", &Menu_SubMenuSc::BtnMats);
}

namespace {
// Passes null through, so a child that Under does not find simply makes SetText or a component
// lookup do nothing.
template <class T> T* Comp(Transform* t) {
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
Transform* Under(Transform* root, const char* name) {
    return root ? root->Find(name) : nullptr;
}
// Swaps in the font for the current language before setting the text, since the same element may
// show different scripts.
void SetText(Transform* t, const std::string& text) {
    if (auto* tm = Comp<engine::TextMesh>(t)) {
        if (tm->font) tm->font = LocalizationController::GetLocalFont(tm->font);
        tm->text = text;
    }
}
void Shown(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
} // namespace

void Menu_SubMenuSc::Awake() {
    Wire();
    if (SlideM) SlideM->gameObject()->SetActive(false);
}

// Looks up only what is still null, so it is cheap to repeat, and a component that was absent at
// Awake is picked up when a menu opens.
void Menu_SubMenuSc::Wire() {
    if (!MM) MM = GetComponent<Menu_MainSc>();
    if (!BD) BD = GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    if (!LC) LC = GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl);
    if (!DM) DM = GameObject::FindComponent<Menu_DimondIndiSc>(SceneNames::DinondIndi);
    if (!CC) CC = GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (!MenuCam) MenuCam = GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
}

// Common first step of opening a menu. It leaves ActiveMenu to the caller and does not touch
// existing rows, which lets GetBoost reuse them.
void Menu_SubMenuSc::ActivateSubMenuBase() {
    Wire();
    SubBaseActive = true;
    if (SlideM) SlideM->gameObject()->SetActive(true);
    if (!Arrow)
        if (GameObject* a = GameObject::FindIncludingInactive("SlideM_BorderArrow")) Arrow = a->transform();
    if (!ArrayRoot)
        if (GameObject* a = GameObject::FindIncludingInactive("ArrayRoot")) ArrayRoot = a->transform();
    // Recorded once only: scrolling moves ArrayRoot, so reading the height again on a later
    // opening could take a scrolled position for the rest position.
    if (ArrayRoot && !baseRecorded_) {
        baseRecorded_ = true;
        ArrayRootStartPoint = ArrayRootActivePoint = ArrayRoot->position().y;
    }
    // Back to the rest height before any rows are made, because IniBoostArray measures the scroll
    // limit from the rows' world positions.
    if (ArrayRoot) {
        Vector3 p = ArrayRoot->position();
        p.y = ArrayRootStartPoint;
        ArrayRoot->SetPosition(p);
    }
    AnchorSlide = ArrayRootStartPoint;
    if (MM) MM->TempBlock = true;
}

// Undoes ActivateSubMenuBase and also destroys the rows, which resets LastTrgSlot to 0. ActiveMenu
// stays as it is, so callers set it to None themselves.
void Menu_SubMenuSc::DeactivateSubMenuBase() {
    SubBaseActive = false;
    AnchorSlide = 0;
    if (SlideM) SlideM->gameObject()->SetActive(false);
    RemoveBoostArray();
    if (MM) MM->TempBlock = false;
}

void Menu_SubMenuSc::ShowBackPlates(bool on) {
    for (auto* r : BackPlates)
        if (r) r->SetEnabled(on);
}

void Menu_SubMenuSc::HideLevelMenu() {
    if (LevelIndi) LevelIndi->SetActive(false);
    for (auto* r : CharMenuElements)
        if (r) r->SetEnabled(false);
}

void Menu_SubMenuSc::HideScoreMenu() {
    if (auto* r = Comp<engine::MeshRenderer>(SlideM)) r->SetEnabled(false);
    if (ScoreIndi) ScoreIndi->SetActive(false);
    for (auto* r : ScoreMenuElements)
        if (r) r->SetEnabled(false);
}

// The message goes out before the object is switched off; GetLevelUpMenu does the reverse and
// switches it on before sending its message.
void Menu_SubMenuSc::HideLevelUpMenu() {
    if (LevelUpIndi) {
        LevelUpIndi->SendMessage("DeactivateMenu");
        LevelUpIndi->SetActive(false);
    }
}

// Moves the arrow far to the side for menus that have no button to point at.
void Menu_SubMenuSc::ParkArrow() {
    if (Arrow) Arrow->SetPosition(Vector3{100, 0, 0});
}

// Opens the list for a slot, closes it when the same slot is pressed again, and moves an open list
// over to another slot without rebuilding the rows.
void Menu_SubMenuSc::GetBoost(int TrgSlot, Vector3 ArrowPoint) {
    if (DM) DM->Close();
    Wire();
    // Without a level control the level counts as 1, which is below the required 2, so the list
    // does not open.
    const int boostLevel = LC ? LC->Boostlevel : 1;
    if ((ActiveMenu == BoostList && TrgSlot == LastTrgSlot) || boostLevel < 2) {
        ActiveMenu = None;
        DeactivateSubMenuBase();
        return;
    }
    // Must be set before IniBoostArray, which compares each row with this slot. Nothing between
    // here and there may call RemoveBoostArray, as that would reset it to 0.
    LastTrgSlot = TrgSlot;
    ActivateSubMenuBase();
    if (ActiveMenu != BoostList) {
        ActiveMenu = BoostList;
        HideLevelMenu();
        HideScoreMenu();
        HideLevelUpMenu();
    }
    ShowBackPlates(true);
    SetArrow(ArrowPoint);
    if (MenuHeader) SetText(MenuHeader->transform(), LocalizationController::GetStr("ABILITIES_ID"));
    IniBoostArray();
}

// Acts as a toggle: a second call while the level menu is open closes it. Removing the boost rows
// here also stops Update from scrolling and reading clicks.
void Menu_SubMenuSc::GetCharMenu(Vector3 ArrowPoint) {
    if (DM) DM->Close();
    if (ActiveMenu == LevelMenu) {
        ActiveMenu = None;
        HideLevelMenu();
        HideScoreMenu();
        DeactivateSubMenuBase();
        return;
    }
    ActivateSubMenuBase();
    ShowBackPlates(false);
    ActiveMenu = LevelMenu;
    HideLevelUpMenu();
    if (SliderBack) SliderBack->SetActive(false);
    if (LevelIndi) {
        LevelIndi->SetActive(true);
        LevelIndi->SendMessage("Ini");
    }
    for (auto* r : CharMenuElements)
        if (r) r->SetEnabled(true);
    SetArrow(ArrowPoint);
    RemoveBoostArray();
    HideScoreMenu();
}

// Also a toggle. The panel's own mesh is drawn for this menu, and HideScoreMenu turns it off
// again.
void Menu_SubMenuSc::GetScoreMenu() {
    if (DM) DM->Close();
    if (ActiveMenu == ScoreMenu) {
        ActiveMenu = None;
        HideScoreMenu();
        DeactivateSubMenuBase();
        return;
    }
    ActiveMenu = ScoreMenu;
    HideLevelUpMenu();
    HideLevelMenu();
    RemoveBoostArray();
    ActivateSubMenuBase();
    ParkArrow();
    // ActivateSubMenuBase has just set this to the list's rest height, so it is cleared
    // afterwards, not before.
    AnchorSlide = 0;
    if (SliderBack) SliderBack->SetActive(false);
    ShowBackPlates(false);
    if (auto* r = Comp<engine::MeshRenderer>(SlideM)) r->SetEnabled(true);
    for (auto* r : ScoreMenuElements)
        if (r) r->SetEnabled(true);
    if (ScoreIndi) {
        ScoreIndi->SetActive(true);
        if (auto* s = ScoreIndi->GetComponent<Menu_ScoreIndiSc>()) s->SetScores();
    }
}

// Unlike the other menus this one does not toggle: a repeated call returns early, so the level-up
// animation is not restarted.
void Menu_SubMenuSc::GetLevelUpMenu() {
    if (DM) DM->Close();
    if (ActiveMenu == LevelUpMenu) return;
    ActiveMenu = LevelUpMenu;
    HideLevelMenu();
    RemoveBoostArray();
    ActivateSubMenuBase();
    ParkArrow();
    AnchorSlide = 0;
    if (SliderBack) SliderBack->SetActive(false);
    ShowBackPlates(false);
    if (LevelUpIndi) {
        LevelUpIndi->SetActive(true);
        LevelUpIndi->SendMessage("AnimateLevelUp");
    }
}

// Closes everything whatever is open. The rows are removed twice, here and through
// DeactivateSubMenuBase, but the second pass finds empty lists.
void Menu_SubMenuSc::DeactivateAll() {
    ActiveMenu = None;
    RemoveBoostArray();
    HideScoreMenu();
    HideLevelUpMenu();
    DeactivateSubMenuBase();
    HideLevelMenu();
}

// Ends in the same state as DeactivateAll; only the order of the steps differs.
void Menu_SubMenuSc::CloseMenus() {
    RemoveBoostArray();
    ActiveMenu = None;
    HideLevelUpMenu();
    HideScoreMenu();
    HideLevelMenu();
    DeactivateSubMenuBase();
}

// Moves the arrow under or over the panel to match the button's half of the screen. A viewport y
// of 0.3 turns it by 180 degrees at the parent's height; 0.7 leaves it unturned at the height of
// ScalePoint, or of the parent if there is no such child. Its z is kept.
void Menu_SubMenuSc::SetArrow(Vector3 TrgPos) {
    if (!Arrow || !MenuCam) return;
    Transform* parent = Arrow->parent();
    float height = parent ? parent->position().y : Arrow->position().y;
    if (MenuCam->WorldToViewportPoint(TrgPos).y < 0.5f) {
        Arrow->SetLocalEulerAngles(Vector3{0, 180, 0});
    } else {
        Arrow->SetLocalEulerAngles(Vector3{0, 0, 0});
        if (Transform* sp = Under(parent, "ScalePoint")) height = sp->position().y;
    }
    Vector3 p = Arrow->position();
    p.x = TrgPos.x;
    p.y = height;
    if (TrgPos.y <= 1000) p.y -= 0.041f;
    Arrow->SetPosition(p);
}

float Menu_SubMenuSc::ListHeight() const {
    return ArrayRoot ? ArrayRoot->position().y : 0;
}

// Drops the button pointers along with the rows, since they belong to the destroyed objects and
// RowClicks would otherwise read them.
void Menu_SubMenuSc::RemoveBoostArray() {
    for (Transform* row : TempArray)
        if (row) engine::Object::Destroy(row->gameObject());
    TempArray.clear();
    BtnsArray.clear();
    BtnsArray2.clear();
    ActiveBoostarray.clear();
    LastTrgSlot = 0;
}

// Works in two parts: rows are created only when there are none, but their buttons are relabelled
// on each call, so a change of slot needs just the second part.
void Menu_SubMenuSc::IniBoostArray() {
    GameObject* low = GameObject::FindIncludingInactive("ArrayLowPoint");
    const float lowY = low ? low->transform()->position().y : ArrayRootStartPoint;
    if (TempArray.empty() && ArrayRoot && BoostDataSlotP && BD) {
        const int slot = LastTrgSlot;
        ActiveBoostarray = BD->GetAvailableBoost(LC ? LC->PlayerLevel() : 1);
        // Starts at 1 because entry 0 gets no row; this is why row i reads ActiveBoostarray[i + 1]
        // everywhere else.
        for (std::size_t i = 1; i < ActiveBoostarray.size(); ++i) {
            const BoostData& b = ActiveBoostarray[i];
            GameObject* row = engine::Object::Instantiate(BoostDataSlotP, ArrayRoot);
            row->SetActive(true);
            Transform* rt = row->transform();
            // With the default spacing of 0.11 the rows for i = 1, 2 and 3 sit at 0, -0.11 and
            // -0.22 below the root.
            rt->SetLocalPosition(Vector3{0, -(float)(i - 1) * RowSpacing, 0});
            SetText(Under(rt, "BoostName"), LocalizationController::GetStr(b.Name));
            SetText(Under(rt, "BoostDiscription"), LocalizationController::GetStr(b.Discrition));
            if (auto* plate = Comp<engine::MeshRenderer>(Under(rt, "BoostPlate"))) {
                auto tex = engine::RenderAssets::LoadTexture("Menu/BoostIcons/" + b.BoostTexture);
                plate->material()->SetTexture("_MainTex", tex);
            }
            // The soul case only hides the gem parts and relies on the template already showing
            // BoostCost and SoulIcon_2.
            if (b.GemPrice) {
                Shown(Under(rt, "BoostCost"), false);
                Shown(Under(rt, "SoulIcon_2"), false);
                Shown(Under(rt, "GemIcon"), true);
                Shown(Under(rt, "BoostCostGem"), true);
                SetText(Under(rt, "BoostCostGem"), std::to_string(b.Price));
            } else {
                Shown(Under(rt, "GemIcon"), false);
                Shown(Under(rt, "BoostCostGem"), false);
                SetText(Under(rt, "BoostCost"), std::to_string(b.Price));
            }
            // Each row overwrites the limit, so the last row decides it: the list may rise until
            // that row reaches the low point. With a rest height of 1.0, a low point of 0.6 and
            // the last row at 0.35, the limit is 1.25. The max keeps it from dropping below the
            // rest height when a short list already fits.
            ArrayMaxClampP = std::max(ArrayRootStartPoint, ArrayRootStartPoint + (lowY - rt->position().y));
            Transform* btn = Under(rt, "SlideM_Btn");
            Transform* btn2 = Under(rt, "SlideM_Btn2");
            // Pushed even when null, so the indexes stay in step with TempArray.
            BtnsArray.push_back(Comp<Menu_BtnSc>(btn));
            BtnsArray2.push_back(Comp<Menu_BtnSc>(btn2));
            TempArray.push_back(rt);
        }
        LastTrgSlot = slot;
    }
    if (!CC) return;
    const auto& slots = CC->ActiveBoostPowers;
    for (std::size_t i = 0; i < TempArray.size(); ++i) {
        const ::BoostPower p = ActiveBoostarray[i + 1].BoostPower;
        // 0 offers the boost, 1 removes it from the open slot, 2 marks it as held by another slot.
        // The open slot is tested first, because the second test would also find the boost there.
        int type = 0;
        if (LastTrgSlot >= 1 && LastTrgSlot <= 3 && slots[(std::size_t)LastTrgSlot] == p)
            type = 1;
        else if (BoostBuild::HeldElsewhere(slots, p, -1))
            type = 2;
        SetBtn(TempArray[i], type);
    }
}

// btnType indexes the label keys, the scales and BtnMats alike, so a new type needs an entry in
// all three. Other values are ignored, and a missing picture leaves the old one in place.
void Menu_SubMenuSc::SetBtn(Transform* row, int btnType) {
    static const char* keys[] = {"USE_ID", "REMOVE_ID", "ACTIVE_ID"};
    static const Vector3 scales[] = {{0.07f, 0.2f, 0.11f}, {0.055f, 0.174f, 0.009f}, {0.064f, 0.2f, 0.011f}};
    if (!row || btnType < 0 || btnType > 2) return;
    Transform* btn = Under(row, "SlideM_Btn");
    Transform* label = Under(btn, "BtnText");
    SetText(label, LocalizationController::GetStr(keys[btnType]));
    if (label) label->SetLocalScale(scales[btnType] * 2.0f);
    if (btn && (std::size_t)btnType < BtnMats.size())
        if (auto* r = btn->gameObject()->GetComponentInChildren<engine::MeshRenderer>())
            if (auto tex = engine::RenderAssets::LoadTexture(BtnMats[(std::size_t)btnType]))
                r->material()->SetTexture("_MainTex", tex);
}

// Scroll comes before WindowTest so that rows are tested at this frame's height. RowClicks may
// empty the lists, after which WindowTest has nothing to loop over. ScrollIndicator runs even
// without rows, so the bar is hidden once the list is gone.
void Menu_SubMenuSc::Update() {
    if (!TempArray.empty()) {
        Scroll();
        RowClicks();
        WindowTest();
    }
    ScrollIndicator();
}

void Menu_SubMenuSc::Scroll() {
    if (!ArrayRoot) return;
    const MenuPointer pointer = MenuPointer::Read();
    // A drag begins only on the panel itself. It stores both the list height and the pointer
    // position, so movement is measured from the press and the list does not jump.
    if (pointer.pressed && SlideM && MenuPointer::Pick(MenuCam, pointer.position) == SlideM->gameObject()) {
        ActiveSliding = true;
        ArrayRootActivePoint = ListHeight();
        StartPointSliding = pointer.position;
    }
    if (ActiveSliding) {
        if (pointer.released || pointer.canceled)
            ActiveSliding = false;
        else
            AnchorSlide = (StartPointSliding.y - pointer.position.y) * 0.00185f;
    }
    // The list follows the finger: dragging up (screen y grows) scrolls the rows up.
    const float target = ActiveSliding ? ArrayRootActivePoint - AnchorSlide : ListHeight();
    // Closes a share of the gap per frame, about a fifth at 60 frames per second. The clamp to 1
    // prevents overshooting on long frames. After release the target is the current height, so the
    // list stops at once.
    float y = ListHeight();
    y += (target - y) * Mathf::Clamp01(engine::Time::deltaTime() * 12);
    y = Mathf::Clamp(y, ArrayRootStartPoint, ArrayMaxClampP);
    Vector3 p = ArrayRoot->position();
    p.y = y;
    ArrayRoot->SetPosition(p);
    Vector3 l = ArrayRoot->localPosition();
    // Rounding to thousandths keeps small float errors from the repeated world-position writes
    // from building up in x.
    l.x = Mathf::Round(l.x * 1000) / 1000;
    ArrayRoot->SetLocalPosition(l);
}

// Handles at most one click per call. Removing a boost keeps the list open, choosing a free one
// closes the whole panel, and a boost held by another slot changes nothing in the slots.
void Menu_SubMenuSc::RowClicks() {
    if (!CC) return;
    auto& slots = CC->ActiveBoostPowers;
    for (std::size_t i = 0; i < TempArray.size(); ++i) {
        Menu_BtnSc* a = i < BtnsArray.size() ? BtnsArray[i] : nullptr;
        Menu_BtnSc* b = i < BtnsArray2.size() ? BtnsArray2[i] : nullptr;
        if (!((a && a->Active) || (b && b->Active))) continue;
        // Both flags are cleared before anything else, so the click is used up even if it is then
        // ignored and cannot fire again next frame.
        if (a) a->Active = false;
        if (b) b->Active = false;
        if (LastTrgSlot < 1 || LastTrgSlot > 3) return;
        const ::BoostPower p = ActiveBoostarray[i + 1].BoostPower;
        auto& slot = slots[(std::size_t)LastTrgSlot];
        if (slot == p) {
            slot = ::BoostPower::None;
            SetBtn(TempArray[i], 0);
        } else if (!BoostBuild::HeldElsewhere(slots, p, -1)) {
            // The slot is written before UpdateBoostBuild so that the main menu is told about the
            // new build, and the panel closes last because that destroys the rows.
            slot = p;
            if (MM) MM->UpdateBoostBuild();
            DeactivateAll();
            return;
        }
        if (MM) MM->UpdateBoostBuild();
        return; // the rows may be gone now
    }
}

void Menu_SubMenuSc::WindowTest() {
    for (std::size_t i = 0; i < TempArray.size(); ++i) {
        const float h = TempArray[i]->position().y;
        // ArrayBounds.x is the negated centre of the window and y its half height, in world units:
        // with -2 and 0.5, rows from 1.5 to 2.5 are inside, edges included.
        const bool inside = !(std::fabs(h + ArrayBounds.x) > std::fabs(ArrayBounds.y));
        for (Menu_BtnSc* btn :
             {i < BtnsArray.size() ? BtnsArray[i] : nullptr, i < BtnsArray2.size() ? BtnsArray2[i] : nullptr})
            if (btn)
                if (auto* col = btn->gameObject()->GetComponent<engine::Collider>()) col->SetEnabled(inside);
        // Rows outside the panel's window are not drawn either. The row as a whole goes, so the
        // price parts of the other currency, hidden inside it, stay hidden when it comes back.
        TempArray[i]->gameObject()->SetActive(inside);
    }
}

void Menu_SubMenuSc::ScrollIndicator() {
    if (!SliderIndi) return;
    // The bar appears only from five rows on.
    const bool scrolls = ArrayRoot && TempArray.size() > 4;
    if (SliderBack) SliderBack->SetActive(scrolls);
    if (!scrolls) return;
    // Zero when the list cannot scroll, hence the check before dividing. Otherwise both
    // differences are negative and t runs from 0 at rest to 1 at the limit.
    const float span = ArrayRootStartPoint - ArrayMaxClampP;
    const float t = span != 0 ? (ArrayRootStartPoint - ListHeight()) / span : 0;
    Vector3 l = SliderIndi->localPosition();
    // Maps t = 0 to 0.25, t = 0.5 to 0.1225 and t = 1 to -0.005, so the knob moves down as the
    // list moves up.
    l.y = -(Mathf::Clamp01(t) * 0.51f - 0.5f) * 0.5f;
    SliderIndi->SetLocalPosition(l);
}
