// The boost build under the start button and the run-start purchase.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/BoostBuild.h"
#include "game/menu/MenuCamAnim.h"
#include "game/menu/Menu_DimondIndiSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_StartArrowSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/gameservice/GameServiceEventsSc.h"
#include "game/sound/Core_SoundSc.h"
#include "game/sound/Sound.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include <map>

using engine::GameObject;
using engine::Transform;

namespace {
// Gives null both for a null panel and for a name it cannot find, so Show, Text and the icon code
// below simply skip a widget that the scene does not have.
GameObject* Child(Transform* panel, const std::string& name) {
    Transform* t = panel ? panel->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}
// Switches the renderer alone and leaves the object's active flag as it is, so a hidden widget can
// still be found and shown again by the next refresh.
void Show(Transform* panel, const std::string& name, bool on) {
    if (GameObject* go = Child(panel, name))
        if (auto* r = go->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
}
void Text(Transform* panel, const std::string& name, const std::string& text) {
    if (GameObject* go = Child(panel, name))
        if (auto* t = go->GetComponent<engine::TextMesh>()) t->text = text;
}
// Icons are looked up once per name; a missing picture is logged by the store the first time.
std::shared_ptr<engine::Texture> Icon(const std::string& name) {
    // A failed load is stored as null like any other result, so it is not tried again. The map
    // also holds a reference to each loaded texture until the program ends.
    static std::map<std::string, std::shared_ptr<engine::Texture>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto tex = name.empty() ? nullptr : engine::RenderAssets::LoadTexture("Menu/BoostIcons/" + name);
    cache[name] = tex;
    return tex;
}
} // namespace

// The result points into the CharacterData vector, so it must not be kept across anything that
// resizes the roster. It is null when there is no reader or the index is out of range; callers
// have to test it.
Character* Menu_MainSc::ActiveCharacter() const {
    if (!CR || CR->ActiveChar < 0 || CR->ActiveChar >= (int)CR->CharacterData.size()) return nullptr;
    return &CR->CharacterData[(std::size_t)CR->ActiveChar];
}

// No active character counts as not owned. StartBtnKlick then takes the purchase path, where
// BuyCharacter finds the null character and ends without paying.
bool Menu_MainSc::ActiveCharacterOwned() const {
    const Character* c = ActiveCharacter();
    return c && Core_CharacteReaderSc::IsOwned(*c);
}

// Redraws the whole build from the current slots, boost table and gem count instead of tracking
// changes, so it can be called after any of them changes. It is more than a display routine: it
// also normalizes the character controller's slots and sets ActiveBoostSlots.
void Menu_MainSc::UpdateBoostBuild() {
    Character* c = ActiveCharacter();
    if (!c || !CC) return;
    // Must stay a reference: Normalize below edits the controller's own build, the same one that
    // BuyBoost later prices and pays for.
    auto& slots = CC->ActiveBoostPowers;
    ActiveBoostSlots = c->BoostSlots;
    // Without a level control the boost level is taken as 1, the level at which the slots show
    // locks and no plus signs.
    const int boostLevel = LC ? LC->Boostlevel : 1;
    for (GameObject* go : BoostBP)
        if (go) go->SetActive(false);
    // The list is indexed by the number of slots, not by a slot: a character with 2 slots shows
    // element 2, and element 0 stands for no slots. The loop above hides the others first, so one
    // at most is visible.
    if (ActiveBoostSlots >= 0 && ActiveBoostSlots < (int)BoostBP.size() &&
        BoostBP[(std::size_t)ActiveBoostSlots])
        BoostBP[(std::size_t)ActiveBoostSlots]->SetActive(true);
    for (GameObject* go : BoostLocks)
        if (go) go->SetActive(false);
    if (boostLevel == 1)
        for (int i = 0; i < ActiveBoostSlots && i < (int)BoostLocks.size(); ++i)
            if (BoostLocks[(std::size_t)i]) BoostLocks[(std::size_t)i]->SetActive(true);
    // Has to run before the slots are read below, so that the icons, the single prices and the
    // total on the arrow all describe the same build.
    BoostBuild::Normalize(slots, c->BoostPower, ActiveBoostSlots);

    GameObject* panelGo = GameObject::FindIncludingInactive(SceneNames::MenuBoostBuild);
    Transform* panel = panelGo ? panelGo->transform() : nullptr;
    static const std::vector<BoostData> noTable;
    const std::vector<BoostData>& table = BD ? BD->BoostData : noTable;
    // Widget names use two counts. Icons and prices are numbered from 1, buttons and plus signs by
    // slot index: slot 2 owns BoostIcon_3 and BoostPrice_3 but BoostPlus_2. Slot 0 has an icon
    // only.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const BoostData* b = BoostBuild::Row(table, slots[(std::size_t)i]);
        if (i >= 1)
            if (GameObject* btn = Child(panel, SceneNames::BoostBtnPrefix + std::to_string(i)))
                if (auto* col = btn->GetComponent<engine::Collider>()) col->SetEnabled(i <= ActiveBoostSlots);
        auto tex = b ? Icon(b->BoostTexture) : nullptr;
        if (GameObject* icon = Child(panel, "BoostIcon_" + n))
            if (auto* r = icon->GetComponent<engine::MeshRenderer>()) {
                // With no table row or no picture the renderer is switched off, because the
                // material may still carry the texture of the boost shown before.
                r->SetEnabled(tex != nullptr);
                if (tex) r->material()->SetTexture("_MainTex", tex);
            }
        if (i == 0) continue;
        Show(panel, "BoostPlus_" + std::to_string(i),
             slots[(std::size_t)i] == BoostPower::None && i <= ActiveBoostSlots && boostLevel >= 2);
        // An empty slot has no row and so costs 0. Each of the three branches sets all five price
        // widgets, since the slot may have shown the other currency at the last refresh.
        const int price = b ? b->Price : 0;
        if (price < 1) {
            Show(panel, "SoulIcon_" + n, false);
            Show(panel, "Boost_PriceBack_" + n, false);
            Show(panel, "GemIcon_" + n, false);
            Text(panel, "BoostPrice_" + n, "");
            Text(panel, "BoostPriceGem_" + n, "");
        } else if (b->GemPrice) {
            Show(panel, "SoulIcon_" + n, false);
            Show(panel, "Boost_PriceBack_" + n, true);
            Text(panel, "BoostPrice_" + n, "");
            Text(panel, "BoostPriceGem_" + n, std::to_string(price));
            Show(panel, "GemIcon_" + n, true);
        } else {
            Show(panel, "SoulIcon_" + n, true);
            Show(panel, "Boost_PriceBack_" + n, true);
            Text(panel, "BoostPrice_" + n, std::to_string(price));
            Text(panel, "BoostPriceGem_" + n, "");
            Show(panel, "GemIcon_" + n, false);
        }
    }
    const BoostBuild::Price p = BoostBuild::Of(slots, table);
    const int d = DI ? DI->CurrentIndi : 0;
    if (Arrow) {
        // The type decides which figures the arrow gets: souls for 1 and 3, gems from 2 up. The
        // gem figure adds the booster's gems to the build's, so 2 booster gems and a build of 3
        // gems give 5.
        const int type = BoostBuild::FormatType(p.souls, p.gems, d);
        Arrow->FormatPrice(type, type == 1 || type == 3 ? p.souls : 0, type >= 2 ? d + p.gems : 0);
    }
    // On the score and level-up screens the arrow's state is left alone. StartBtnKlick therefore
    // sets MenuStatus to 0 before it calls this method.
    if (MenuStatus != 0 || !Arrow) return;
    if (Core_CharacteReaderSc::IsOwned(*c)) {
        const bool short_ = SSC && (p.souls > SSC->Cur_Souls.GetValue() || p.gems > SSC->Cur_Gems.GetValue());
        Arrow->AnimateTo(short_ ? 2 : 0);
    } else if (c->PriceType == CharacterPriceType::Promo) {
        Arrow->AnimateLock(LocalizationController::GetStr("FREE_ARROW_ID"), Menu_StartArrowSc::Promo);
    } else {
        Arrow->AnimateLock(c->Price, c->PriceType == CharacterPriceType::Gems ? Menu_StartArrowSc::Gems
                                                                              : Menu_StartArrowSc::Souls);
    }
}

// BuyBoostlock is held across all the waits until the run's opening is over, so a second press
// cannot pay twice. ChangeCharacterByArrow takes the same lock, which makes a start press during a
// character change do nothing. An added early exit must release it.
engine::Routine Menu_MainSc::BuyBoost() {
    if (BuyBoostlock) co_return;
    BuyBoostlock = true;
    static const std::vector<BoostData> noTable;
    if (!CC || !SSC) {
        BuyBoostlock = false;
        co_return;
    }
    auto& slots = CC->ActiveBoostPowers;
    const BoostBuild::Price price = BoostBuild::Of(slots, BD ? BD->BoostData : noTable);
    const int s = price.souls;
    const int g = (DI ? DI->CurrentIndi : 0) + price.gems;
    // A price equal to the total can be paid: 100 souls in hand cover a build of 100, but not one
    // of 101. When either currency falls short nothing is taken and the display is refreshed.
    if (s > SSC->Cur_Souls.GetValue() || g > SSC->Cur_Gems.GetValue()) {
        if (SubM) SubM->DeactivateAll();
        UpdateBoostBuild();
        BuyBoostlock = false;
        co_return;
    }
    if (SubM) SubM->DeactivateAll();
    BoostBuild::Compact(slots);
    if (auto* events = ANReciver ? ANReciver->GetComponent<GameServiceEventsSc>() : nullptr)
        events->ReportEvent(GSEventType::RunStarted, 1);
    if (DI) DI->Close();
    // A free build changes no total, so it writes no save of its own.
    if (s > 0 || g > 0) SSC->Pay(s, g);
    boostSoulsSpent += s;
    boostGemsSpent += g;
    ++runStarts;
    _analyticsController->GemsOperation(GemsOperationType::Spend, GemsPlacement::BuyBoost, g);
    // The count is read again here, after Close, while the payment used the value read before it.
    // Close must leave CurrentIndi unchanged, or the run would get a different boost from the one
    // paid for.
    CC->ActiveBoostLevel = DI ? DI->CurrentIndi : 0;
    if (Arrow) Arrow->GlowSplash();
    engine::Ref<Menu_MainSc> self = this;
    if (SC) SC->PreActivateSession();
    if (Sound::SD) Sound::SD->StartRunStart(); // the start button's music change
    if (CR) SavedKeys::Write(SavedKeys::LastCharacter, CR->ActiveChar);
    // Only souls have a consume animation and burst here. A build paid in gems alone takes the
    // shorter wait.
    if (s > 0) {
        if (Arrow) Arrow->StartRoutine(Arrow->AnimatrSoulConsume());
        SpwnParticle();
        co_await engine::WaitForSeconds(0.6f);
    } else {
        co_await engine::WaitForSeconds(0.5f);
    }
    // Started as a routine of its own rather than awaited, so the spawn and the camera switch
    // below do not wait for the session routine to finish.
    if (SC) SC->StartRoutine(SC->ActivateGameSession());
    if (CS) CS->gameObject()->SendMessage("Anim_Spawn");
    MenuCamAnim::Play(CamAnim, "Switch", 0.9f);
    const float switchLength = MenuCamAnim::Length(CamAnim, "Switch");
    MenuElementsActive = false;
    UpperMenu = false;
    // The menu camera goes off a quarter of the way through the switch: with a length of 2 s, that
    // is 0.5 s after Play.
    co_await engine::WaitForSeconds(switchLength / 4);
    if (MenuCam) MenuCam->SetEnabled(false);
    if (MCam)
        if (GameObject* pivot = GameObject::FindIncludingInactive(SceneNames::CamPivot))
            MCam->PivotSwitchSmooth(pivot->transform(), engine::Time::time() + 0.3f * switchLength);
    // Adds to a saved running total of souls, so 300 stored and 120 spent become 420. Gems are not
    // counted in it.
    SavedKeys::Write(SavedKeys::ObjBoostSpent, SavedKeys::Read(SavedKeys::ObjBoostSpent) + s);
    LastCharacterLevel = LC ? LC->PlayerLevel() : 1;
    BuyBoostlock = false;
}
