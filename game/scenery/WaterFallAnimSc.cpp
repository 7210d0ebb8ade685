/*
 * Start takes the material once, and Update advances the offset even when there is none.
 */
#include "game/scenery/WaterFallAnimSc.h"

#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/time/Time.h"

void WaterFallAnimSc::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) Mat = renderer->material();
}

void WaterFallAnimSc::Update() {
    AnimUV.y += engine::Time::deltaTime() * Speed;
    if (Mat) Mat->SetTextureOffset("_MainTex", AnimUV);
    // Subtracting 1 rather than resetting to 0 keeps the remainder: 1.02 goes on from 0.02.
    if (AnimUV.y > 1) AnimUV.y -= 1;
}

REGISTER_COMPONENT(WaterFallAnimSc);
