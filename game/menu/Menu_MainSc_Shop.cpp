// The character shop: buying the shown character with souls or gems, the promotional character
// and the purchase's particle bursts.
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/GameInfo.h"
#include "game/menu/CharacterShop.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/services/Notification.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"

using engine::GameObject;

bool Menu_MainSc::PromoAppInstalled() const {
    Notification* n = Notification::Instance();
    return n && n->IsAppInstaled(PromoPackage);
}

engine::Routine Menu_MainSc::BuyCharacter() {
    if (BuyCharacterLock) co_return;
    BuyCharacterLock = true;
    Character* c = ActiveCharacter();
    if (!c || !SSC) {
        BuyCharacterLock = false;
        co_return;
    }
    const int souls = SSC->Cur_Souls.GetValue();
    const int gems = SSC->Cur_Gems.GetValue();
    const CharacterShop::Offer offer = CharacterShop::OfferFor(*c, souls, gems);
    if (!offer.affordable && SubM) SubM->DeactivateAll();
    if (c->PriceType == CharacterPriceType::Promo) {
        if (PromoAppInstalled() && !Core_CharacteReaderSc::IsOwned(*c)) {
            engine::Log::Info("CheckCrosSPromo ACTIVATE from button");
            FreeBuy(CR->ActiveChar);
        } else {
            CallPopUp(23);
        }
    } else if (offer.affordable) {
        if (offer.gems > 0) {
            SSC->Pay(0, offer.gems);
            _analyticsController->GemsOperation(GemsOperationType::Spend, GemsPlacement::BuyCharacter,
                                                offer.gems);
        } else {
            SSC->Pay(offer.souls, 0);
        }
        characterSoulsSpent += offer.souls;
        characterGemsSpent += offer.gems;
        ++charactersBought;
        SavedKeys::Write(SavedKeys::Char(c->Name), 1);
        engine::Preferences::Instance().Save(); // the roster key is saved with the payment
        c->Bought = true;
        StartRoutine(BuyCharacterAnim());
        _analyticsController->UnlockCharacter(c->Name);
    }
    BuyCharacterLock = false;
}

void Menu_MainSc::FreeBuy(int charID) {
    if (!CR || charID < 0 || charID >= (int)CR->CharacterData.size()) return;
    Character& c = CR->CharacterData[(std::size_t)charID];
    if (SSC) SSC->Pay(0, 0);
    SavedKeys::Write(SavedKeys::Char(c.Name), 1);
    engine::Preferences::Instance().Save();
    c.Bought = true;
    if (charID == CR->ActiveChar) StartRoutine(BuyCharacterAnim());
    _analyticsController->UnlockCharacter(c.Name);
}

// Runs every 3 s from the first wiring until the character is unlocked. During a run it only keeps
// its beat: an unlock then would save the totals mid-run, and nobody sees the shop.
void Menu_MainSc::CheckCrosSPromo() {
    if (GameInfo::SessionInProgress) return;
    if (CR && chrID < 0) chrID = RosterIndexOf(CR->CharacterData, PromoCharacterName);
    if (!CR || chrID < 0 || chrID >= (int)CR->CharacterData.size()) {
        CancelInvoke("CheckCrosSPromo"); // no such character: stop checking
        return;
    }
    const Character& c = CR->CharacterData[(std::size_t)chrID];
    // The roster's owned flag: read from the save at load and set by every purchase, so the check
    // makes no key text.
    if (!c.Bought && PromoAppInstalled()) {
        engine::Log::Info("CheckCrosSPromo ACTIVATE from update");
        CancelInvoke("CheckCrosSPromo");
        FreeBuy(chrID);
    }
}

engine::Routine Menu_MainSc::BuyCharacterAnim() {
    co_await engine::WaitForSeconds(0.2f);
    SpwnParticle();
    co_await engine::WaitForSeconds(0.2f);
    SpwnParticle();
    co_await engine::WaitForSeconds(0.2f);
    SpwnParticle();
    UpdateBoostBuild();
}

namespace {
void Burst(GameObject* tpl) {
    if (!tpl || !GameInfo::MainCamera) return;
    const engine::Vector3 from = GameInfo::MainCamera->ViewportToWorldPoint(engine::Vector3{1, 0, 0.1f});
    GameObject* fx = engine::Object::Instantiate(tpl, from, tpl->transform()->rotation());
    fx->SetActive(true);
    engine::Vector3 to = GameInfo::PlayerT ? GameInfo::PlayerT->position() : from;
    to.y += 0.25f;
    fx->SendMessage("StartParticle", std::pair<engine::Vector3, engine::Vector3>{from, to});
    // The burst removes itself once it has landed; this only catches a template without its effect.
    engine::Object::Destroy(fx, 5.0f);
}
} // namespace

void Menu_MainSc::SpwnParticle() {
    Burst(menuParticles);
}

void Menu_MainSc::SpawnGemParricle() {
    Burst(menuGemsParticles);
}

void Menu_MainSc::BuyParticleAnim() {
    SpawnGemParricle();
    SpawnGemParricle();
    SpawnGemParricle();
}
