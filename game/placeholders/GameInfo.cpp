/*
 * Creates the shared look-at helper on demand and puts the run's global state back to its starting
 * values.
 */
#include "game/placeholders/GameInfo.h"

#include "engine/scene/GameObject.h"

namespace {
engine::Ref<engine::Transform> lookatHelper;
}

engine::Transform* GameInfo::LookatHelper() {
    // Made on first use, and again on the first call after Reset.
    if (!lookatHelper) lookatHelper = engine::GameObject::Create("LookatHelper")->transform();
    return lookatHelper.get();
}

void GameInfo::Reset() {
    SessionInProgress = false;
    Debug_DisplayRails = false;
    PlayerT = nullptr;
    PlayerSc = nullptr;
    Pool = nullptr;
    RunPath_Main.clear();
    RunPath_Sub_Left.clear();
    RunPath_Sub_Right.clear();
    ForceRoads = 0;
    CharT = nullptr;
    CoinControl = nullptr;
    Coin_BoostMagnet = 0;
    Coin_CoinAnimTrg = {};
    RVRessurectCount = 0;
    // 1 is normal speed; 0 would start the next run with time stopped.
    TimeFlow = 1;
    TimeSlowMo = 0;
    lookatHelper = nullptr;
}
