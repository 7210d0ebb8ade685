/*
 * Sets the in-run HUD up when a run starts and puts it away when it ends. Activation finds the
 * scene objects, applies the player's settings, anchors the groups to the HUD camera's viewport
 * and resets the shown values, so that the per-frame code writes them all afresh. The order
 * counts: anchoring needs the camera and the handedness, and the icons and the banner's avatar
 * need the runner in CC. Objects found by name are kept between runs, while the boost icons are a
 * copy made for each run and destroyed with it.
 */
#include "game/hud/Core_GuiControlSc.h"
#include "game/levels/FreeRewardButtons.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Core_GuiControlSc);

namespace {

// Viewport points (x, y, depth) of the HUD groups; [6], the banner, stays where the scene puts it.
constexpr std::array<engine::Vector3, 6> kAnchors{
    {{0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {1, 0, 0.5f}, {0, 0, 0.5f}, {0.5f, 1, 0.4f}}};

// Searches inactive objects too, since a HUD part may be switched off when it is looked up. Null
// when the path or a renderer below it is missing; callers check for that.
engine::MeshRenderer* RendererUnder(const char* path) {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(path);
    return go ? go->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

template <class T> T* ComponentOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// A picture for a HUD plate; the plate keeps its own colour when the picture is not there (said once
// per picture, not at every run).
void GivePicture(engine::MeshRenderer* r, const std::string& path, std::set<std::string>& missing) {
    if (!r) return;
    std::shared_ptr<engine::Texture> tex = engine::Texture::Load(path);
    if (!tex) {
        if (missing.insert(path).second) engine::Log::Warning("HUD picture not found: " + path);
        return;
    }
    // The engine's shaders read their picture from the main texture slot.
    r->material()->SetMainTexture(std::move(tex));
}

} // namespace

void Core_GuiControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("resG", &Core_GuiControlSc::resG);
    t.Field("GuiParts", &Core_GuiControlSc::GuiParts);
    // FindBanner overwrites this one at every activation with GuiParts[6], or with null when there
    // is no such entry.
    t.Field("od_root", &Core_GuiControlSc::od_root);
    t.Field("BoostIconsFormat", &Core_GuiControlSc::BoostIconsFormat);
    t.Field("BoostRoot", &Core_GuiControlSc::BoostRoot);
    t.Field("boostParticle", &Core_GuiControlSc::boostParticle);
    t.Field("dm_Checkpoints", &Core_GuiControlSc::dm_Checkpoints);
    t.Field("ScoreDisplayEl", &Core_GuiControlSc::ScoreDisplayEl);
    t.Field("ScoreDisplayMF", &Core_GuiControlSc::ScoreDisplayMF);
    t.Field("skipPlane", &Core_GuiControlSc::skipPlane);
}

void Core_GuiControlSc::ActivateGameGui() {
    if (Blend < 0) Blend = engine::Shader::PropertyToID(BLEND);
    FindReferences();
    if (GuiCam) {
        GuiCam->SetEnabled(true);
        // The renderer sizes only the cameras it draws; this one was off, and the window may have
        // changed since, so the anchoring below takes the screen's size now.
        if (!GuiCam->targetTexture) GuiCam->SetTargetSize(engine::Screen::width(), engine::Screen::height());
    }
    db_CurrentCheckpint = 0;
    db_Accent = false;
    // The settings come before the anchoring: they start by restoring the scene's layout, which
    // would undo the anchored positions, and AnchorGuiParts reads leftHanded_.
    ApplyPlayerSettings();
    AnchorGuiParts();
    if (skipPlane) skipPlane->Restart();
    // Measured after the anchoring, so a target carried along by an anchored group is published at
    // its final place.
    PublishSoulTarget();
    CC = GameInfo::PlayerSc;
    FindPowerIcons();
    CurrentScoreDisp = CurrentSoulsDisp = -1;
    CurrentBoostMetr = -1;
    ScoreDisplayCurrent = -1; // the first score picks its backplate, whatever the scene shows
    BuildBoostIcons();
    // The icons were instantiated just now, after the settings had been applied, so the fresh copy
    // has to be mirrored separately.
    if (leftHanded_ && boostIcons_) MirrorTree(boostIcons_->transform());
    // Objectives already complete at the start count as announced, so the banner appears only for
    // those completed during this run. Without a tracker all three stay false.
    for (int i = 0; i < 3; ++i)
        CountedObjectives[i] = OT && OT->GetObjectiveStatus(i);
    callCicle = 0;
    Active = true;
    FindBanner();
    FindMorphButton();
}

// Each lookup runs only while its pointer is empty: later runs reuse what was found and try again
// for what was missing.
void Core_GuiControlSc::FindReferences() {
    if (!BoostactiveT) BoostactiveT = RendererUnder(SceneNames::GuiPartBoostactive);
    if (BoostactiveT && !glowMat_) glowMat_ = BoostactiveT->material();
    if (!BoostIndiT)
        if (engine::GameObject* go =
                engine::GameObject::FindIncludingInactive(SceneNames::GuiPartBoostIndicator))
            BoostIndiT = go->transform();
    if (!GuiCam) GuiCam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::GuiCamera);
    if (!BD) BD = engine::GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    // DistanceText stands for the whole group of lookups. Its scale is read at the same moment,
    // before the checkpoint pulse can have enlarged it, and serves as the rest scale that the
    // pulse returns to.
    if (GuiParts.size() > 5 && GuiParts[5] && !DistanceText) {
        engine::Transform* panel = GuiParts[5];
        DistanceText = ComponentOf<engine::TextMesh>(panel->Find(SceneNames::DistanceText));
        GemText = ComponentOf<engine::TextMesh>(panel->Find(SceneNames::GemText));
        GemPlane = panel->Find(SceneNames::GemPlane);
        if (DistanceText) db_textScale = DistanceText->transform()->localScale();
    }
    if (!resG)
        if (engine::Transform* w = transform()->Find(SceneNames::GuiRessurectWindow))
            resG = w->gameObject()->GetComponent<Menu_GuiRessurectSc>();
    if (!ScoreDispMeshDisp)
        ScoreDispMeshDisp = engine::GameObject::FindComponent<engine::TextMesh>(SceneNames::ScoreText);
    if (!SoulsDispMeshDisp)
        SoulsDispMeshDisp = engine::GameObject::FindComponent<engine::TextMesh>(SceneNames::SoulsText);
    if (!SC) SC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    if (!OT) OT = engine::GameObject::FindComponent<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
}

// Once Active is down, Update no longer runs the banner and morph button fades, so their values
// are set to 0 here instead of easing out.
void Core_GuiControlSc::DeactivateGameGui() {
    Active = false;
    if (GuiCam) GuiCam->SetEnabled(false);
    od_blendAnim = 0;
    if (skipPlane) skipPlane->Restart();
    if (resG) resG->DeactivateGui();
    ClearBoostIcons();
    // The next run starts with the button gone, not fading out from this one.
    mb_anim = 0;
    ShowMorphButton(false);
    if (mb_sc) mb_sc->SetEnabled(false);
}

// Places each group at its viewport point, which keeps it in its corner at any aspect ratio. Null
// entries are skipped, and entries past the anchor table keep their place.
void Core_GuiControlSc::AnchorGuiParts() {
    if (!GuiCam) return;
    for (std::size_t i = 0; i < GuiParts.size() && i < kAnchors.size(); ++i) {
        engine::Transform* part = GuiParts[i];
        if (!part) continue;
        engine::Vector3 anchor = kAnchors[i];
        // The left-handed layout swaps the corners.
        if (leftHanded_ && i < 5) anchor.x = 1 - anchor.x;
        part->SetPosition(GuiCam->ViewportToWorldPoint(anchor));
        // The nudge points outwards on either side: to the left at x = 0, to the right once the
        // group is mirrored to x = 1.
        if (i == 0)
            part->SetPosition(part->position() -
                              GuiCam->transform()->right() * (leftHanded_ ? -0.001f : 0.001f));
        // dm_pos is the hidden depth, from which UpdateDistanceMeter brings the panel back by 0.2
        // x dm_posA. A local z of 0.4 gives dm_pos = 0.2, and the fully shown panel is at 0.4
        // again.
        if (i == 5) {
            engine::Vector3 local = part->localPosition();
            local.z -= 0.2f;
            part->SetLocalPosition(local);
            dm_pos = local.z;
            dm_posA = 0; // a new run starts with the panel hidden
        }
    }
    if (skipPlane && skipPlane->transform()->parent() && skipPlane->transform()->parent()->parent()) {
        engine::Transform* holder = skipPlane->transform()->parent()->parent();
        // At the panel's point but not pushed back: the button hides by sliding off the top, not
        // by depth (the push would put it before the near plane).
        holder->SetPosition(GuiCam->ViewportToWorldPoint(kAnchors[5]));
    }
}

// Passes on where the soul counter appears on screen. The real depth is replaced by 1, so readers
// get a point at a fixed depth; without a camera or a target the earlier value stays.
void Core_GuiControlSc::PublishSoulTarget() {
    engine::GameObject* target = engine::GameObject::FindIncludingInactive(SceneNames::CoinAnimTrg);
    if (!GuiCam || !target) return;
    engine::Vector3 v = GuiCam->WorldToViewportPoint(target->transform()->position());
    v.z = 1;
    GameInfo::Coin_CoinAnimTrg = v;
}

// An icon not found here is looked up again by UpdatePowerIcon on later frames.
void Core_GuiControlSc::FindPowerIcons() {
    if (!D_Shield) D_Shield = RendererUnder(SceneNames::GuiShieldIcon);
    if (!D_Run) D_Run = RendererUnder(SceneNames::GuiRunIcon);
    if (!D_Magnet) D_Magnet = RendererUnder(SceneNames::GuiMagnetIcon);
}

// Picks the layout by the number of powers that are not None: three powers use BoostIconsFormat[2]
// and its icons 1 to 3. Icon j shows ActiveBoostPowers[j - 1], so the powers in use have to fill
// the front of that list.
void Core_GuiControlSc::BuildBoostIcons() {
    ClearBoostIcons();
    if (!CC || !BoostRoot) return;
    int count = 0;
    for (BoostPower p : CC->ActiveBoostPowers)
        if (p != BoostPower::None) ++count;
    // No powers, more powers than there are layouts, or an empty layout entry all mean no icons
    // for this run.
    if (count < 1 || count > static_cast<int>(BoostIconsFormat.size()) || !BoostIconsFormat[count - 1])
        return;
    boostIcons_ = engine::Object::Instantiate(BoostIconsFormat[count - 1]->gameObject(), BoostRoot);
    boostIcons_->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
    boostIcons_->transform()->SetLocalEulerAngles(engine::Vector3{90, 180, 0});
    boostIcons_->SetActive(true); // the layouts themselves stay hidden
    for (int j = 1; j <= count; ++j) {
        engine::Transform* icon =
            boostIcons_->transform()->Find(SceneNames::BoostIconPrefix + std::to_string(j));
        // An icon without a matching data row keeps the picture its layout came with.
        if (!icon || !BD) continue;
        const int row = BD->SearchBoostData(CC->ActiveBoostPowers[j - 1]);
        if (row < 0 || row >= static_cast<int>(BD->BoostData.size())) continue;
        GivePicture(icon->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true),
                    "Menu/BoostIcons/" + BD->BoostData[row].BoostTexture, missingPictures_);
    }
}

void Core_GuiControlSc::ClearBoostIcons() {
    // Only the copy this HUD made goes; the layouts themselves live elsewhere.
    if (boostIcons_) engine::Object::Destroy(boostIcons_);
    // Emptied so that the next build or a second call does not touch the destroyed copy.
    boostIcons_ = nullptr;
}

void Core_GuiControlSc::FindBanner() {
    engine::Transform* banner = GuiParts.size() > 6 ? GuiParts[6] : nullptr;
    if (!banner) {
        // A null od_root also makes UpdateObjectiveBanner return at once, so the error is logged
        // per activation and not per frame.
        od_root = nullptr;
        engine::Log::Error(NoBannerError);
        return;
    }
    od_root = banner->gameObject();
    if (engine::Transform* plane = banner->Find("Plane"))
        if (auto* r = plane->gameObject()->GetComponent<engine::MeshRenderer>())
            od_backplateMat = r->material();
    engine::MeshRenderer* avatar = ComponentOf<engine::MeshRenderer>(banner->Find("AvatarDisplay"));
    if (avatar) od_avatar = avatar->material();
    od_headerText = ComponentOf<engine::TextMesh>(banner->Find("CompletedText"));
    od_dicrText = ComponentOf<engine::TextMesh>(banner->Find("Objective Text"));
    if (od_backplateMat) od_backplateMat->SetRenderQueue(2999);
    // The reader logs a missing avatar; the plate then keeps its colour.
    if (avatar && CC && CC->CR)
        if (auto picture = CC->CR->GetCharTexture(CC->CR->ActiveChar))
            avatar->material()->SetMainTexture(std::move(picture));
}

// The button and its glow sit under different parents but fade together, so both renderers and
// materials are kept here for UpdateMorphButton.
void Core_GuiControlSc::FindMorphButton() {
    if (!mb_sc)
        if (engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::MorphBtnPath))
            mb_sc = go->GetComponent<Menu_BtnSc>();
    if (!mb_ren) mb_ren = RendererUnder(SceneNames::MorphBtnPath);
    if (mb_ren && !mb_mat) mb_mat = mb_ren->material();
    if (!mg_ren) mg_ren = RendererUnder("GuiPart_BoostFrontPlate/GameGuiGlow");
    if (mg_ren && !mg_mat) mg_mat = mg_ren->material();
}

// Switches the pictures only. Whether the button works is up to mb_sc, which has its own threshold
// in UpdateMorphButton and is switched off separately on deactivation.
void Core_GuiControlSc::ShowMorphButton(bool on) {
    if (mb_ren) mb_ren->SetEnabled(on);
    if (mg_ren) mg_ren->SetEnabled(on);
}
