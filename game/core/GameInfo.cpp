/*
 * Makes the shared heading helper on demand and puts the static registry back to its start values.
 */
#include "game/core/GameInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
// A scene-aware reference: it turns empty when the helper's scene is destroyed, so the next
// request makes a new one.
engine::Ref<engine::Transform> lookatHelper;
}

engine::Transform* GameInfo::LookatHelper() {
    // Without an active scene nothing is made and the caller gets null.
    if (!lookatHelper && engine::Scene::Active())
        lookatHelper = engine::Scene::Active()->CreateGameObject("LookatHelper")->transform();
    return lookatHelper.get();
}

void GameInfo::Reset() {
    SessionInProgress = false;
    Debug_DisplayRails = false;
    BtnBlock = false;
    PlayerT = nullptr;
    CharT = nullptr;
    PlayerSc = nullptr;
    PlayerSubSc = nullptr;
    Pool = nullptr;
    CoinControl = nullptr;
    GuiCamera = nullptr;
    MainCamera = nullptr;
    MainMenu = nullptr;
    RVRessurectCount = 0;
    RunPath_Main.clear();
    RunPath_Sub_Left.clear();
    RunPath_Sub_Right.clear();
    ForceRoads = 0;
    TimeFlow = 1;
    TimeSlowMo = 0;
    Coin_CoinAnimTrg = {};
    Coin_BoostMagnet = 0;
    lookatHelper.reset();
}
