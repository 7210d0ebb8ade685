/*
 * Keeps the button and its decorations in step with a saved key and the country flag. Awake loads
 * the config and notes the plate's depth, Start finds the other components and sets Check
 * repeating, and Update polls the button's click flag.
 */
#include "game/services/promo/CrossPromoBtn.h"

#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/promo/CountryTest.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(CrossPromoBtn);

void CrossPromoBtn::Describe(engine::TypeBuilder& t) {
    t.Field("Btn", &CrossPromoBtn::Btn);
    t.Field("Particles", &CrossPromoBtn::Particles);
    t.Field("Anim", &CrossPromoBtn::Anim);
    t.Field("BackMesh", &CrossPromoBtn::BackMesh);
    t.Field("PopUpNumber", &CrossPromoBtn::PopUpNumber);
}

void CrossPromoBtn::Awake() {
    const PromotionConfig config = PromotionConfig::Load();
    Package = config.onlineApp.Package;
    CheckSeconds = config.installCheckSeconds;
    collected_ = SavedKeys::PromoCollected(Package);
    // Must be read before the first Check, which may move the plate.
    if (BackMesh) backZ_ = BackMesh->localPosition().z;
}

void CrossPromoBtn::Start() {
    country_ = engine::GameObject::FindComponent<CountryTest>(SceneNames::MenuControl);
    pop_ = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    // The repeating call first fires after CheckSeconds, so this one sets the look at once.
    Check();
    InvokeRepeating([this] { Check(); }, CheckSeconds, CheckSeconds, "Check");
}

void CrossPromoBtn::Check() {
    if (GameInfo::SessionInProgress) return;
    // A missing CountryTest counts as not allowed.
    const bool show = SavedKeys::Read(collected_) != 1 && country_ && country_->isCountryAwailable;
    // shown starts as false, so without applied_ a first result of false would be skipped and the
    // button left as the scene has it.
    if (applied_ && show == shown) return;
    applied_ = true;
    shown = show;
    if (Btn) Btn->gameObject()->SetActive(show);
    if (Particles) {
        if (show)
            Particles->Play();
        else
            Particles->Stop(true);
    }
    if (Anim) {
        if (show)
            Anim->Play();
        else
            Anim->Stop();
    }
    if (BackMesh) {
        engine::Vector3 p = BackMesh->localPosition();
        p.z = show ? backZ_ : HiddenBackZ;
        BackMesh->SetLocalPosition(p);
    }
}

void CrossPromoBtn::Update() {
    if (!Btn || !Btn->Active) return;
    // Clearing the flag makes one click open one pop-up.
    Btn->Active = false;
    if (pop_) pop_->CallPopUp(PopUpNumber);
}
