#include "game/bot/MenuBot.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/bot/InputFeed.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/levels/Menu_LevelUpSc.h"
#include "game/menu/BoostBuild.h"
#include "game/menu/CharacterShop.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_StartArrowSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/popups/GSPConnectPopupSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/screens/Menu_IntroControlSc.h"
#include "game/services/gameservice/AndroidNativeReciverJs.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {
GameObject* Named(const char* name) {
    return GameObject::Find(name);
}
// A boost the budget covers on top of what the build already costs in its currency.
bool Fits(const BoostData& b, const BoostBuild::Price& build, const MenuBot::Budget& budget) {
    if (b.BoostPower == BoostPower::None || b.Price < 1) return false;
    return b.GemPrice ? build.gems + b.Price <= budget.gems : build.souls + b.Price <= budget.souls;
}
bool SignedIn() {
    const auto* bridge = AndroidNativeReciverJs::Find();
    return bridge && bridge->gameServiceSigned;
}
bool Clickable(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    const auto* col = go->GetComponent<engine::Collider>();
    return col && col->enabled();
}
} // namespace

bool MenuBot::OnScreen(const GameObject* go, engine::Vector2& screen) const {
    if (!cam_ || !Clickable(go)) return false;
    const engine::Vector3 s = cam_->WorldToScreenPoint(go->transform()->position());
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > cam_->pixelWidth() || s.y > cam_->pixelHeight()) return false;
    screen = {s.x, s.y};
    return true;
}

void MenuBot::Frame(InputFeed& feed, float now) {
    if (fingerDown_) {
        feed.TouchUp(0, downAt_);
        fingerDown_ = false;
        return;
    }
    if (now < nextTap_) return;
    Menu_MainSc* menu = GameInfo::MainMenu;
    if (!menu) return;
    if (!cam_) cam_ = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
    if (!pop_) pop_ = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    GameObject* target = Blocker();
    if (!target) target = Decide(*menu);
    engine::Vector2 at;
    if (!target || !OnScreen(target, at)) return;
    feed.TouchDown(0, at);
    downAt_ = at;
    fingerDown_ = true;
    ++taps_;
    lastTarget_ = target->name;
    nextTap_ = now + settings_.tapInterval;
}

// A pop-up in the way is closed with its own close button, and the intro is skipped with its skip
// button, as a player would.
GameObject* MenuBot::Blocker() {
    if (pop_ && pop_->PopUpActive && !pop_->ClosePopUpLock && pop_->pop_btn) {
        // The offer to sign in is taken when the bot asked for it.
        if (auto* connect =
                pop_->pop_activeTr ? pop_->pop_activeTr->GetComponent<GSPConnectPopupSc>() : nullptr)
            if (signInAsked_ && !dynamic_cast<GSPDisconnectPopupSc1*>(connect) && connect->Btns.size() > 1 &&
                connect->Btns[1] && !SignedIn())
                return connect->Btns[1]->gameObject();
        return pop_->pop_btn->gameObject();
    }
    if (!GameInfo::BtnBlock) return nullptr; // looked for only while something holds the menu
    auto* intro = GameObject::FindComponent<Menu_IntroControlSc>(SceneNames::IntroSystem);
    if (intro && intro->Playing() && intro->skipBtn) return intro->skipBtn->gameObject();
    return nullptr;
}

// The level-up screen's dots and stars are still lighting (its new level's pop-up comes meanwhile).
bool MenuBot::LevelUpShowing(Menu_MainSc& menu) {
    GameObject* screen = menu.SubM ? menu.SubM->LevelUpIndi : nullptr;
    const auto* up = screen && screen->activeInHierarchy() ? screen->GetComponent<Menu_LevelUpSc>() : nullptr;
    return up && (up->TrgDots < 14 || up->CurrentDots < up->TrgDots);
}

GameObject* MenuBot::Decide(Menu_MainSc& menu) {
    GameObject* start = Named(SceneNames::StartBtn);
    // A run is being started, or the menu is still sliding in.
    if (menu.BuyBoostlock || menu.BuyCharacterLock || (menu.MenuElAnim < 0.98f && menu.MenuStatus == 0))
        return nullptr;
    if (menu.MenuStatus == 2 && LevelUpShowing(menu)) return nullptr; // a player watches it fill
    if (menu.MenuStatus != 0) {
        if (!afterRun_ && settings_.serviceLookEvery > 0 && ++menuVisits_ % settings_.serviceLookEvery == 0)
            serviceLook_ = 1;
        afterRun_ = true;
        lookedAround_ = 0;
        triedSlots_ = 0;
        freeVideoTaken_ = false;
        return start; // through the level-up and score screens
    }
    afterRun_ = false;
    if (!settings_.shop) return start;
    if (settings_.takeVideos && !freeVideoTaken_ && (!menu.SubM || menu.SubM->ActiveMenu == 0) &&
        menu.MainMenuBtns.size() > 12 && menu.MainMenuBtns[12] &&
        Clickable(menu.MainMenuBtns[12]->gameObject())) {
        freeVideoTaken_ = true;
        ++freeVideos_;
        return menu.MainMenuBtns[12]->gameObject();
    }
    if (GameObject* row = ChooseBoostRow(menu)) return row;
    if (GameObject* s = ServiceMove(menu)) return s;
    if (menu.SubM && menu.SubM->ActiveMenu != 0) {
        // A list the bot has no use for: tapping its slot again closes it.
        const int slot = menu.SubM->LastTrgSlot;
        triedSlots_ |= 1 << slot; // nothing to pay for, or the boost to take out is not shown
        emptying_ = 0;
        return slot >= 1 && slot <= 3 ? Named((SceneNames::BoostBtnPrefix + std::to_string(slot)).c_str())
                                      : nullptr;
    }
    if (GameObject* b = BoosterMove(menu)) return b;
    if (GameObject* c = CharacterMove(menu)) return c;
    if (GameObject* s = SlotToEmpty(menu)) return s;
    if (GameObject* s = SlotToFill(menu)) return s;
    return start;
}

// The shown character is bought when the souls cover it; otherwise the bot looks at the next one
// once per menu visit and comes back to an owned character before starting.
GameObject* MenuBot::CharacterMove(Menu_MainSc& menu) {
    Core_CharacteReaderSc* cr = menu.CR;
    if (!cr || cr->CharacterData.empty() || !menu.SSC) return nullptr;
    const int n = (int)cr->CharacterData.size();
    const Character& shown = cr->CharacterData[(std::size_t)cr->ActiveChar];
    if (Core_CharacteReaderSc::IsOwned(shown)) {
        if (lookedAround_ >= n - 1) return nullptr;
        const Character& next = cr->CharacterData[(std::size_t)((cr->ActiveChar + 1) % n)];
        const auto offer =
            CharacterShop::OfferFor(next, menu.SSC->Cur_Souls.GetValue(), menu.SSC->Cur_Gems.GetValue());
        if (Core_CharacteReaderSc::IsOwned(next) || !offer.affordable || offer.gems > 0) return nullptr;
        ++lookedAround_;
        return Named(SceneNames::CharacterNextBtn);
    }
    const auto offer =
        CharacterShop::OfferFor(shown, menu.SSC->Cur_Souls.GetValue(), menu.SSC->Cur_Gems.GetValue());
    if (offer.affordable && offer.gems == 0) return Named(SceneNames::StartBtn); // buys it
    ++lookedAround_;
    return Named(SceneNames::CharacterBackBtn); // back towards an owned one
}

// A build the totals no longer cover, or one beyond the plan (the build stays from run to run and
// is paid at every start), is emptied slot by slot, from the last.
GameObject* MenuBot::SlotToEmpty(Menu_MainSc& menu) {
    if (!menu.Arrow || !menu.CC || !menu.BD) return nullptr;
    const auto& slots = menu.CC->ActiveBoostPowers;
    const BoostBuild::Price build = BoostBuild::Of(slots, menu.BD->BoostData);
    const Budget budget = Plan(menu);
    const bool short_ = menu.Arrow->GetTrgTex() == Menu_StartArrowSc::LookShort;
    if (!short_ && build.souls <= budget.souls && build.gems <= budget.gems) return nullptr;
    for (int i = 3; i >= 1; --i)
        if (slots[(std::size_t)i] != BoostPower::None && !(triedSlots_ & (1 << i))) {
            emptying_ = i;
            return Named((SceneNames::BoostBtnPrefix + std::to_string(i)).c_str());
        }
    return nullptr;
}

GameObject* MenuBot::SlotToFill(Menu_MainSc& menu) {
    if (!menu.CC || !menu.BD || !menu.SSC || !menu.LC || menu.LC->Boostlevel < 2) return nullptr;
    const auto& slots = menu.CC->ActiveBoostPowers;
    const BoostBuild::Price build = BoostBuild::Of(slots, menu.BD->BoostData);
    const Budget budget = Plan(menu);
    for (int i = 1; i <= menu.ActiveBoostSlots && i <= 3; ++i) {
        if (slots[(std::size_t)i] != BoostPower::None || (triedSlots_ & (1 << i))) continue;
        // Worth filling only if a boost the level offers fits what is left.
        for (const BoostData& b : menu.BD->GetAvailableBoost(menu.LC->PlayerLevel()))
            if (Fits(b, build, budget) && !BoostBuild::HeldElsewhere(slots, b.BoostPower, -1)) {
                emptying_ = 0;
                return Named((SceneNames::BoostBtnPrefix + std::to_string(i)).c_str());
            }
    }
    return nullptr;
}

// With a slot's list open: the row to tap, or null.
GameObject* MenuBot::ChooseBoostRow(Menu_MainSc& menu) {
    Menu_SubMenuSc* sub = menu.SubM;
    if (!sub || sub->ActiveMenu != Menu_SubMenuSc::BoostList || !menu.CC || !menu.SSC) return nullptr;
    const int slot = sub->LastTrgSlot;
    if (slot < 1 || slot > 3) return nullptr;
    const auto& slots = menu.CC->ActiveBoostPowers;
    const std::size_t rows = sub->TempArray.size();
    for (std::size_t i = 0; i < rows; ++i) {
        const BoostData& b = sub->ActiveBoostarray[i + 1];
        Menu_BtnSc* btn = i < sub->BtnsArray.size() ? sub->BtnsArray[i] : nullptr;
        if (!btn || !Clickable(btn->gameObject())) continue;
        if (emptying_ == slot) {
            if (slots[(std::size_t)slot] == b.BoostPower) return btn->gameObject(); // "remove"
            continue;
        }
        if (slots[(std::size_t)slot] != BoostPower::None) return nullptr;
        const BoostBuild::Price build = BoostBuild::Of(slots, sub->ActiveBoostarray);
        if (Fits(b, build, Plan(menu)) && !BoostBuild::HeldElsewhere(slots, b.BoostPower, -1))
            return btn->gameObject();
    }
    return nullptr;
}

GameObject* MenuBot::ServiceMove(Menu_MainSc& menu) {
    if (!menu.Connection || (menu.SubM && menu.SubM->ActiveMenu != 0)) return nullptr;
    auto button = [&](std::size_t i) -> GameObject* {
        return i < menu.MainMenuBtns.size() && menu.MainMenuBtns[i] ? menu.MainMenuBtns[i]->gameObject()
                                                                    : nullptr;
    };
    if (!SignedIn()) {
        if (signInAsked_) return nullptr; // asked once; a failed sign-in is not retried
        signInAsked_ = true;
        return button(9); // signed out: the connect pop-up
    }
    if (serviceLook_ == 1) {
        serviceLook_ = 2;
        return button(6);
    }
    if (serviceLook_ == 2) {
        serviceLook_ = 0;
        return button(7);
    }
    return nullptr;
}
