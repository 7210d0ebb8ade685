#include "tests/support/RunSceneFixture.h"

#include "engine/data/SceneData.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameState.h"
#include "game/sound/Core_SoundSc.h"
#include "game/sound/Sound.h"
#include "game/track/Core_Tile_RailsSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/FixtureScene.h"

using engine::GameObject;
using engine::Vector3;

void RunSceneFixture::SetUp() {
    // The base fixture is set up first here and torn down last in TearDown, so this class's state
    // lives inside it.
    ScrambledStoreFixture::SetUp();
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    ResetGameState();
    engine.SetFixedFrameTime(1.0 / 60.0);

    RunScene run = testsupport::LoadFixtureScene(engine.scene(), "RunParts");
    runner = run.runner;
    ssc = run.stats;
    // Each result is dereferenced at once, so the names used below must exist in the fixture
    // scene.
    auto find = [](const char* name) { return GameObject::FindIncludingInactive(name); };
    bd = find(SceneNames::BoostData)->GetComponent<Core_BoostDataSc>();
    lc = find(SceneNames::SceneControl)->GetComponent<Core_LevelControlSc>();
    tutorial = find(SceneNames::TutorialControl)->GetComponent<Core_TutorialControlSc>();
    birds = find(SceneNames::BirdPool)->GetComponent<BirdPoolSc>();
    pickUp = find(SceneNames::PickUp)->GetComponent<Core_PickUpMasterSc>();
    coins = find(SceneNames::CoinControl)->GetComponent<Core_CoinControlSc>();
    // The runner's local +x runs along the rail; test tiles run along world +x, and the tests move
    // this stand-in rather than the runner.
    player = find("Player")->transform();
    GameInfo::PlayerT = player;
    GameInfo::CharT = find(SceneNames::CharacterSubController)->transform();
    gui = find(SceneNames::GuiRessurectWindow)->GetComponent<Menu_GuiRessurectSc>();
    ressBtn = gui->RessBtn;
    skipBtn = gui->SkipBtn;
    rvBtn = gui->RVBtn;
    ads = find("Advertising")->GetComponent<AdvertisementsController>();
    ads->adServices.clear(); // the tests put in the services they need
    // Replaces the window's own end of run: it counts the call for the test and closes the
    // session.
    gui->EndRun = [this] {
        ++runsEnded;
        GameInfo::SessionInProgress = false;
    };
    sound.Install();
    Frames(1);
    pickUp->ResRemove(); // idle until a pick-up is laid
}

void RunSceneFixture::TearDown() {
    ResetGameState();
    ScrambledStoreFixture::TearDown();
}

Core_Tile_ControlSc* RunSceneFixture::StraightTile(const Vector3& start, float length, int branch) {
    engine::Json doc = testsupport::FixtureSceneDoc("StraightTile");
    // Moves the second point of the rail's path, so a length of 10 ends it at (10, 0, 0). The
    // document is read anew for each call, so lengths do not carry over.
    for (engine::Json& child : doc["children"])
        if (child.value("name", "") == SceneNames::TileRails)
            child["components"][0]["fields"]["CurvePath"][1] = {length, 0, 0};
    GameObject* templ =
        engine::data::LoadTemplateJson(engine.scene(), doc, "tests/support/scenes/StraightTile.json");
    if (!templ) return nullptr;
    GameObject* go = engine::Object::Instantiate(templ, start, engine::Quaternion::identity(), nullptr);
    // Wired and placed as the pool and the generator do.
    auto* tile = go->GetComponent<Core_Tile_ControlSc>();
    tile->Branch = branch;
    tile->Rails =
        go->transform()->Find(SceneNames::TileRails)->gameObject()->GetComponent<Core_Tile_RailsSc>();
    // UpdateRails has to come before LocalPath is taken as the current rails, so that they follow
    // the length set above.
    tile->Rails->UpdateRails();
    tile->CurrentRails = tile->Rails->LocalPath;
    return tile;
}

std::vector<Core_CoinSc*> RunSceneFixture::ActiveSouls() const {
    std::vector<Core_CoinSc*> out;
    // Checks each soul's own active flag, not whether its parents are active.
    for (Core_CoinSc* s : coins->AllCoins)
        if (s->gameObject()->activeSelf()) out.push_back(s);
    return out;
}

// Sets the running state directly and advances no frames, so the test decides when the first step
// happens.
void RunSceneFixture::StartRun() {
    GameInfo::SessionInProgress = true;
    ssc->ClearSessionStats();
    runner->Dead = false;
    runner->acceptInput = true;
    runner->RunSpeed = runner->StartRunSpeed();
}
