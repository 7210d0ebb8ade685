#include "game/hud/Core_GuiControlSc.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/menu/Menu_BtnSc.h"

#include <array>

REGISTER_COMPONENT(Core_GuiControlSc);

namespace {

// Viewport points (x, y, depth) of the HUD groups.
constexpr std::array<engine::Vector3, 6> kAnchors{
    {{0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {1, 0, 0.5f}, {0, 0, 0.5f}, {0.5f, 1, 0.4f}}};

engine::MeshRenderer* RendererUnder(const char* path) {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(path);
    return go ? go->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

} // namespace

void Core_GuiControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("resG", &Core_GuiControlSc::resG);
    t.Field("GuiParts", &Core_GuiControlSc::GuiParts);
    t.Field("od_root", &Core_GuiControlSc::od_root);
}

void Core_GuiControlSc::ActivateGameGui() {
    if (Blend < 0) Blend = engine::Shader::PropertyToID("_Blend");
    if (engine::GameObject* cam = engine::GameObject::FindIncludingInactive("GuiCamera"))
        GuiCam = cam->GetComponent<engine::Camera>();
    if (!resG)
        if (engine::Transform* w = transform()->Find("Gui_RessurectWindow"))
            resG = w->gameObject()->GetComponent<Menu_GuiRessurectSc>();
    if (GuiCam) {
        GuiCam->SetEnabled(true);
        // The renderer sizes only the cameras it draws; this one was off, and the window may have
        // changed since, so the anchoring below takes the screen's size now.
        if (!GuiCam->targetTexture) GuiCam->SetTargetSize(engine::Screen::width(), engine::Screen::height());
    }
    AnchorGuiParts();
    CC = GameInfo::PlayerSc;
    Active = true;
    FindMorphButton();
}

void Core_GuiControlSc::DeactivateGameGui() {
    Active = false;
    if (GuiCam) GuiCam->SetEnabled(false);
    od_blendAnim = 0;
    if (resG) resG->DeactivateGui();
    // The next run starts with the button gone, not fading out from this one.
    mb_anim = 0;
    ShowMorphButton(false);
    if (mb_sc) mb_sc->SetEnabled(false);
}

void Core_GuiControlSc::AnchorGuiParts() {
    if (!GuiCam) return;
    for (std::size_t i = 0; i < GuiParts.size() && i < kAnchors.size(); ++i) {
        engine::Transform* part = GuiParts[i];
        if (!part) continue;
        part->SetPosition(GuiCam->ViewportToWorldPoint(kAnchors[i]));
        if (i == 0) part->SetPosition(part->position() - GuiCam->transform()->right() * 0.001f);
        if (i == 5) {
            engine::Vector3 local = part->localPosition();
            local.z -= 0.2f;
            part->SetLocalPosition(local);
            dm_pos = local.z;
        }
    }
}

void Core_GuiControlSc::FindMorphButton() {
    if (!mb_sc)
        if (engine::GameObject* go = engine::GameObject::FindIncludingInactive("GuiPart_PauseBtn/MorphBtn"))
            mb_sc = go->GetComponent<Menu_BtnSc>();
    if (!mb_ren) mb_ren = RendererUnder("GuiPart_PauseBtn/MorphBtn");
    if (mb_ren && !mb_mat) mb_mat = mb_ren->material();
    if (!mg_ren) mg_ren = RendererUnder("GuiPart_BoostFrontPlate/GameGuiGlow");
    if (mg_ren && !mg_mat) mg_mat = mg_ren->material();
}

void Core_GuiControlSc::ShowMorphButton(bool on) {
    if (mb_ren) mb_ren->SetEnabled(on);
    if (mg_ren) mg_ren->SetEnabled(on);
}

void Core_GuiControlSc::Update() {
    if (!Active) return;
    UpdateMorphButton(engine::Time::deltaTime());
}

void Core_GuiControlSc::UpdateMorphButton(float dt) {
    const bool ready =
        CC && CC->Boost == Core_CharacterBoosts::FullMeter && CC->ActiveBoostTime < 0.0001f && !CC->Dead;
    const float target = ready ? 1.0f : 0.0f;
    mb_anim += (target - mb_anim) * engine::Mathf::Clamp((ready ? 3.0f : 6.0f) * dt, 0.0f, 1.0f);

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
        mb_sc->Active = false;
        if (CC) CC->ActivateBoost();
    }
    if (mb_anim > 0.01f && mb_anim < 1.0f) {
        if (mb_mat) mb_mat->SetFloat(Blend, mb_anim);
        if (mg_mat) mg_mat->SetFloat(Blend, 1.5f * mb_anim);
    }
}
