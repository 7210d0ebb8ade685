#include "tests/support/RunSceneFixture.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameState.h"
#include "game/sound/Core_SoundSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Vector3;

void RunSceneFixture::SetUp() {
    ScrambledStoreFixture::SetUp();
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    ResetGameState();
    engine.SetFixedFrameTime(1.0 / 60.0);

    bd = GameObject::Create(SceneNames::BoostData)->AddComponent<Core_BoostDataSc>();
    auto* scene = GameObject::Create(SceneNames::SceneControl);
    lc = scene->AddComponent<Core_LevelControlSc>();
    ssc = scene->AddComponent<Core_SesStatControlSc>();
    tutorial = GameObject::Create(SceneNames::TutorialControl)->AddComponent<Core_TutorialControlSc>();
    birds = GameObject::Create(SceneNames::BirdPool)->AddComponent<BirdPoolSc>();

    auto* pick = GameObject::Create(SceneNames::PickUp);
    pickUp = pick->AddComponent<Core_PickUpMasterSc>();
    for (const char* kind : {"Magnet", "Shield", "SuperRun", "BoostBonus", "Gem"})
        pickUp->PickTemplateRef.push_back(
            engine::Scene::Active()->LoadTemplate(std::string("Collectibles/PickUp_") + kind));

    coins = GameObject::Create(SceneNames::CoinControl)->AddComponent<Core_CoinControlSc>();
    coins->PickUpM = pickUp;

    auto* playerGo = GameObject::Create("Player");
    player = playerGo->transform();
    // The runner's local +x runs along the rail; test tiles run along world +x.
    GameInfo::PlayerT = player;
    GameInfo::CharT = GameObject::Create(SceneNames::CharacterSubController)->transform();
    GameObject::Create(SceneNames::SoundControl)->AddComponent<Core_SoundSc>();
    runner = GameObject::Create(SceneNames::CharacterController)->AddComponent<Core_CharacterControllerSc>();
    GameInfo::PlayerSc = runner;

    auto* guiGo = GameObject::Create(SceneNames::GuiRessurectWindow);
    gui = guiGo->AddComponent<Menu_GuiRessurectSc>();
    gui->trRoot = engine::Scene::Active()->CreateGameObject("Root", guiGo->transform())->transform();
    ressBtn = engine::Scene::Active()->CreateGameObject("RessBtn", gui->trRoot)->AddComponent<Menu_BtnSc>();
    skipBtn = engine::Scene::Active()->CreateGameObject("SkipBtn", gui->trRoot)->AddComponent<Menu_BtnSc>();
    rvBtn = engine::Scene::Active()->CreateGameObject("RVBtn", gui->trRoot)->AddComponent<Menu_BtnSc>();
    gui->RessBtn = ressBtn;
    gui->SkipBtn = skipBtn;
    gui->RVBtn = rvBtn;
    gui->EndRun = [this] {
        ++runsEnded;
        GameInfo::SessionInProgress = false;
    };
    ads = GameObject::Create("Advertising")->AddComponent<AdvertisementsController>();
    sound.Install();
    Frames(1);
    pickUp->ResRemove(); // idle until a pick-up is laid
}

void RunSceneFixture::TearDown() {
    ResetGameState();
    ScrambledStoreFixture::TearDown();
}

Core_Tile_ControlSc* RunSceneFixture::StraightTile(const Vector3& start, float length, int branch) {
    auto* tile = GameObject::Create("Tile")->AddComponent<Core_Tile_ControlSc>();
    tile->Branch = branch;
    tile->CurrentRails = {start, start + Vector3{length, 0, 0}};
    return tile;
}

std::vector<Core_CoinSc*> RunSceneFixture::ActiveSouls() const {
    std::vector<Core_CoinSc*> out;
    for (Core_CoinSc* s : coins->AllCoins)
        if (s->gameObject()->activeSelf()) out.push_back(s);
    return out;
}

void RunSceneFixture::StartRun() {
    GameInfo::SessionInProgress = true;
    ssc->ClearSessionStats();
    runner->Dead = false;
    runner->acceptInput = true;
    runner->RunSpeed = runner->StartRunSpeed();
}
