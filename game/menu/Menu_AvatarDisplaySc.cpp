/*
 * Fades a plate between two pictures held by one material, "_MainTex" and "_BlendTex", mixed by
 * "_Blend". Update notices a new active character and calls AnimateTo, then moves Blend forward
 * frame by frame until the new picture becomes the main one. The material and reader come from
 * Start, and either may be missing.
 */
#include "game/menu/Menu_AvatarDisplaySc.h"

#include "engine/math/Mathf.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/GameInfo.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_AvatarDisplaySc);

void Menu_AvatarDisplaySc::Start() {
    if (auto* r = GetComponent<engine::MeshRenderer>()) myMat = r->material();
    CR = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
}

void Menu_AvatarDisplaySc::Update() {
    if (!GameInfo::SessionInProgress && CR && CR->ActiveChar != CurrentCharacter) {
        CurrentCharacter = CR->ActiveChar;
        AnimateTo(CR->GetCharTexture(CurrentCharacter));
    }
    if (ActiveAnim) {
        // Each step covers a share of what is left: at 0.02 s per frame Blend goes 0, 0.1, 0.19.
        Blend += (1 - Blend) * engine::Mathf::Clamp01(engine::Time::deltaTime() * 5);
        // The steps shrink near 1, so 0.96 counts as done.
        if (Blend > 0.96f) {
            Blend = 0;
            ActiveAnim = false;
            if (myMat) myMat->SetTexture("_MainTex", trgTex);
        }
    }
    if (myMat) myMat->SetFloat("_Blend", Blend);
}

void Menu_AvatarDisplaySc::AnimateTo(std::shared_ptr<engine::Texture> texture) {
    Blend = 0;
    // If a fade is still running, its target becomes the main picture at once and the new fade
    // starts from there.
    if (trgTex && myMat) myMat->SetTexture("_MainTex", trgTex);
    trgTex = std::move(texture);
    if (myMat) myMat->SetTexture("_BlendTex", trgTex);
    ActiveAnim = true;
}

void Menu_AvatarDisplaySc::ChangeTo(std::shared_ptr<engine::Texture> texture) {
    if (myMat) myMat->SetTexture("_MainTex", texture);
    Blend = 0;
}
