/*
 * Lets the player pick a currency and an amount, then sends both to the in-app object as a
 * message. Start and the currency buttons reset the amount, Change moves it within the player's
 * total, and Update redraws the icons before it handles the clicks.
 */
#include "game/popups/GiftPopupSc.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(GiftPopupSc);

void GiftPopupSc::Describe(engine::TypeBuilder& t) {
    PopUpComponent::Describe(t);
    t.Field("Headettext", &GiftPopupSc::Headettext);
    t.Field("valueText", &GiftPopupSc::valueText);
    t.Field("trans", &GiftPopupSc::trans);
}

void GiftPopupSc::Start() {
    // The base Start finds the statistics controller, which SwitchToSouls needs for the total.
    PopUpComponent::Start();
    SwitchToSouls();
}

int GiftPopupSc::Total() const {
    if (!SSC) return 0;
    // The floor of 0 also keeps the range in Change valid, its upper bound never below its lower.
    return std::max(0, TrgGem == Gems ? SSC->Cur_Gems.GetValue() : SSC->Cur_Souls.GetValue());
}

void GiftPopupSc::Look(engine::Transform* icon, bool chosen) {
    if (!icon) return;
    // With the pop-up's own fade: the controller fades every part of it.
    float fade = 1;
    // Closing counts down in pop_amin2, opening counts up in pop_amin. Halfway through either, the
    // chosen icon gets 0.5 and the other 0.25.
    if (PC) fade = std::clamp(PC->ClosePopUpLock ? PC->pop_amin2 : PC->pop_amin, 0.0f, 1.0f);
    if (auto* r = icon->gameObject()->GetComponent<engine::MeshRenderer>())
        r->material()->SetFloat(engine::Shader::PropertyToID("_Blend"), (chosen ? 1.0f : 0.5f) * fade);
    const float s = chosen ? 0.008f : 0.006f;
    icon->SetLocalScale({s, s, s});
}

void GiftPopupSc::SwitchToSouls() {
    TrgGem = Souls;
    if (Headettext) Headettext->text = LocalizationController::GetStr("SEND_SOULS");
    // A player with 320 souls starts at 320, one with 2300 at 500. Change may then go up to the
    // total.
    TrgValue = std::min(500, Total());
    Look(trans.size() > 0 ? trans[0] : nullptr, true);
    Look(trans.size() > 1 ? trans[1] : nullptr, false);
    ShowValue();
}

void GiftPopupSc::SwitchToGems() {
    TrgGem = Gems;
    if (Headettext) Headettext->text = LocalizationController::GetStr("SEND_GEMS");
    TrgValue = Total() > 0 ? 1 : 0;
    Look(trans.size() > 0 ? trans[0] : nullptr, false);
    Look(trans.size() > 1 ? trans[1] : nullptr, true);
    ShowValue();
}

void GiftPopupSc::Change(int steps) {
    const int step = TrgGem == Gems ? 1 : 100;
    // The ends are clamped, not rounded to a step: from 320, four steps down give 220, 120, 20 and
    // 0.
    TrgValue = std::clamp(TrgValue + steps * step, 0, Total());
    ShowValue();
}

void GiftPopupSc::ShowValue() {
    if (valueText) valueText->text = std::to_string(TrgValue);
}

void GiftPopupSc::Update() {
    // Repeated each frame because the controller's fade writes the same blend value without the
    // dimming.
    Look(trans.size() > 0 ? trans[0] : nullptr, TrgGem == Souls);
    Look(trans.size() > 1 ? trans[1] : nullptr, TrgGem == Gems);
    if (Pressed(0)) {
        if (TrgValue > 0)
            if (engine::GameObject* inApp = engine::GameObject::Find(SceneNames::InAppControl))
                inApp->SendMessage(TrgGem == Gems ? "inBroadcast_SendGiftGem" : "inBroadcast_SendGiftSoul",
                                   TrgValue);
        Close();
    }
    if (Pressed(1)) Close();
    if (Pressed(2)) Change(1);
    if (Pressed(3)) Change(-1);
    if (Pressed(4)) SwitchToSouls();
    if (Pressed(5)) SwitchToGems();
}
