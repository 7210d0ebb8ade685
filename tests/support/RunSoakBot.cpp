/*
 * Plays whole runs against the real game objects in fixed steps of 1/60 s and reports what each
 * run changed. PlayRun notes the running counters, resets session and runner, then alternates Step
 * with an engine frame until EndRun clears running_. Step moves the runner, lays track ahead,
 * takes souls and pick-ups by calling their trigger handlers directly, rolls the obstacles and
 * answers the resurrection screen. The tiles, the track's end and the tile count carry over from
 * one run to the next.
 */
#include "tests/support/RunSoakBot.h"

#include "engine/math/Random.h"
#include "game/utils/SceneNames.h"

#include <cmath>
#include <sstream>

using engine::Vector3;

namespace {

constexpr float TileLength = 1.5f;
// The obstacle types the tile content uses.
constexpr TriggerType ContentTypes[] = {TriggerType::Crush, TriggerType::HardCrush, TriggerType::Fall,
                                        TriggerType::Slip,  TriggerType::Slide,     TriggerType::SlideThrow};

} // namespace

// Pick-up counts are printed for each kind, zeros included, so the position tells the kind; deaths
// are printed as name=count only for types that occurred.
std::string SoakRunReport::ToText() const {
    std::ostringstream o;
    o << "score " << score << " souls " << souls << " shards " << shards << " pickups";
    for (int n : pickUps)
        o << ' ' << n;
    o << " forms " << formsStarted << " deaths";
    for (int t = 0; t < TriggerTypeCount; ++t)
        if (deathsByType[t]) o << ' ' << TriggerTypeName(t) << '=' << deathsByType[t];
    o << " resurrections " << resurrections << " saved souls " << savedSouls << " gems " << savedGems;
    return o.str();
}

RunSoakBot::RunSoakBot(engine::Engine& engine, Core_SesStatControlSc* ssc, Core_CoinControlSc* coins,
                       Core_PickUpMasterSc* pickUp, Core_CharacterControllerSc* runner,
                       Menu_GuiRessurectSc* gui, Menu_BtnSc* ressBtn, Menu_BtnSc* skipBtn,
                       engine::Transform* player)
    : engine_(engine), ssc_(ssc), coins_(coins), pickUp_(pickUp), runner_(runner), gui_(gui),
      ressBtn_(ressBtn), skipBtn_(skipBtn), player_(player) {
    // The callback holds `this`, so the bot has to stay alive and in place as long as the screen
    // may end a run.
    gui_->EndRun = [this] { EndRun(); };
}

void RunSoakBot::BuildTileAhead() {
    // Reuse a tile the runner has passed, as the pool would.
    Core_Tile_ControlSc* tile = nullptr;
    const float px = player_->position().x;
    for (auto& t : tiles_)
        if (t.tile->CurrentRails.back().x < px - 1) {
            // A tile is free once its rail end lies more than 1 unit behind the runner. The last
            // entry takes over its slot before the pop, so tiles_ is not in track order. The break
            // has to follow, because the pop would upset the range loop.
            tile = t.tile;
            t = tiles_.back();
            tiles_.pop_back();
            break;
        }
    if (!tile) {
        tile = engine::GameObject::Create("SoakTile")->AddComponent<Core_Tile_ControlSc>();
        auto* spot = engine::Scene::Active()
                         ->CreateGameObject(SceneNames::TilePickUpSpawn, tile->transform())
                         ->transform();
        tile->PickUpSpawn = spot;
    }
    const Vector3 start{trackEnd_, 0, 0};
    tile->transform()->SetPosition(start);
    tile->CurrentRails = {start, start + Vector3{TileLength, 0, 0}};
    // Tested before the count goes up, so tiles 0, 3, 6 and so on have the pick-up flag.
    tile->PickUp = (tileCount_ % 3) == 0;
    tile->PickUpMod = PickUpMod::PickUpAndCoins;
    trackEnd_ += TileLength;
    ++tileCount_;
    int obstacle = -1;
    // The count is already raised here, so the bot's first three tiles stay free of obstacles. A
    // later run has no such start, because tileCount_ is not reset.
    if (tileCount_ > 3 && engine::Random::Range(0.0f, 1.0f) < ObstacleChance)
        obstacle = static_cast<int>(ContentTypes[engine::Random::Range(0, 6)]);
    // The plan keeps a lane for a few tiles, with some tiles without souls.
    if (--laneTiles_ <= 0) {
        lane_ = engine::Random::Range(0, 10) < 2 ? Core_CoinControlSc::NoSouls : engine::Random::Range(0, 3);
        // laneTiles_ starts at 0, so the first tile draws a plan. A draw of 3 covers this tile and
        // the next two.
        laneTiles_ = engine::Random::Range(2, 6);
    }
    coins_->ProcessTile(Tile{tile->transform(), {}, tile}, lane_);
    tiles_.push_back({tile, obstacle, false});
}

void RunSoakBot::Step(float dt) {
    // The position before this step's move. The distance tests below all use it, so they trail the
    // moved runner by one step.
    const float px = player_->position().x;
    if (!runner_->Dead) {
        const float move = runner_->RunSpeed * dt;
        player_->SetPosition(Vector3{px + move, 0, 0});
        GameInfo::CharT->SetPosition(player_->position());
        // Distance counts 3 per world unit: at a speed of 4 one step moves 0.067 units and adds
        // 0.2.
        ssc_->Distance.AddValue(move * 3);
        ssc_->DistanceFrame += move * 3;
        // A corner about every 6 s.
        if (static_cast<int>((px + move) / 16.5f) != static_cast<int>(px / 16.5f)) runner_->IncreaseSpeed();
    }
    // Keeps 9 units of track laid ahead. With the runner at x = 0 and no track yet, the first step
    // builds six tiles.
    while (trackEnd_ < px + 6 * TileLength)
        BuildTileAhead();
    // Steer into the lane of the nearest souls ahead, and take what lies in that lane.
    Core_CoinSc* nearest = nullptr;
    for (Core_CoinSc* s : coins_->AllCoins) {
        // Souls in a pick-up or magnet animation are already taken and must not steer the bot.
        if (!s->gameObject()->activeSelf() || s->PickUpAnim || s->MagnetPickAnim) continue;
        const float ahead = s->transform()->position().x - px;
        // A soul up to 0.1 behind still holds the lane, which outlasts the 0.06 reach used for
        // taking it below.
        if (ahead < -0.1f) continue;
        if (!nearest || ahead < nearest->transform()->position().x - px) nearest = s;
    }
    if (nearest && !runner_->Dead) {
        const float z = nearest->transform()->position().z;
        // Only CharT goes sideways; player_ stays at z = 0. CharT was put back on the player
        // above, so the lane is chosen anew in each step.
        GameInfo::CharT->SetPosition(Vector3{px, 0, z});
        // With a magnet boost on, the lane test falls away and souls of other lanes within the
        // 0.06 reach are taken too.
        for (Core_CoinSc* s : coins_->AllCoins)
            if (s->gameObject()->activeSelf() && !s->PickUpAnim && !s->MagnetPickAnim &&
                std::fabs(s->transform()->position().x - px) < 0.06f &&
                (std::fabs(s->transform()->position().z - z) < 0.01f || runner_->Boost_Magnet > 0))
                s->OnTriggerEnter(nullptr);
    }
    if (pickUp_->gameObject()->activeSelf() && !runner_->Dead &&
        std::fabs(pickUp_->transform()->position().x - px) < 0.06f)
        pickUp_->OnTriggerEnter(nullptr);
    // Obstacles.
    for (auto& t : tiles_) {
        if (t.obstacle < 0 || t.met || runner_->Dead) continue;
        // The obstacle stands in the middle of its tile: on a tile that starts at 3.0 it is met
        // from 3.75 on, and `met` makes that happen once.
        const float ox = t.tile->CurrentRails.front().x + TileLength * 0.5f;
        if (px < ox) continue;
        t.met = true;
        ++met[t.obstacle];
        const bool dodged = engine::Random::Range(0.0f, 1.0f) >= MissChance;
        const auto type = static_cast<TriggerType>(t.obstacle);
        const bool slideType = type == TriggerType::Slide || type == TriggerType::SlideThrow;
        // Other dodged types end here. A slide type goes through Death even when dodged, with
        // SlideSwitch raised just for the start of that routine.
        if (dodged && !slideType) continue;
        runner_->SlideSwitch = slideType && dodged;
        runner_->StartRoutine(runner_->Death(t.obstacle));
        runner_->SlideSwitch = false;
    }
    if (runner_->Boost == Core_CharacterBoosts::FullMeter && runner_->ActiveBoostTime == 0)
        runner_->ActivateBoost();
    // The resurrection screen.
    if (gui_->MenuActive && !ressBtn_->Active && !skipBtn_->Active && !gui_->skiplock) {
        // Without the setting, or with fewer gems than the price, the bot skips. The caller's test
        // that neither button is active keeps it from pressing again while a press is pending.
        if (ResurrectWithGems && ssc_->Cur_Gems.GetValue() >= gui_->Price()) {
            gemsPaid += gui_->Price();
            ressBtn_->Active = true;
        } else {
            skipBtn_->Active = true;
        }
    }
    runner_->UpdateBoost(dt);
    runner_->UpdateSlip();
    runner_->UpdateDropSpeed();
    runner_->SendTaskTrackerData();
    // Copied after UpdateBoost, so it holds the magnet value this step ended with.
    GameInfo::Coin_BoostMagnet = runner_->Boost_Magnet;
}

// Reached from the screen's callback or from PlayRun's time limit. Dead is set after ResetStatus
// so that it holds whatever the reset does, and clearing running_ stops PlayRun's loop.
void RunSoakBot::EndRun() {
    GameInfo::SessionInProgress = false;
    coins_->CoinsForPlasement = 0;
    runner_->ResetStatus();
    runner_->Dead = true;
    ssc_->ProcessSessionStats();
    running_ = false;
}

// The counters on the objects grow over all runs, so the report takes differences: 4 deaths of a
// type before and 6 after give 2. savedSouls and savedGems are the store's totals instead.
SoakRunReport RunSoakBot::PlayRun() {
    const auto deathsBefore = runner_->DeathsByType;
    const int formsBefore = runner_->FormsStarted;
    const int ressBefore = runner_->Resurrections;
    const auto picksBefore = pickUp_->Collected;
    const int shardsBefore = coins_->ShardsCollected;
    ssc_->UpdateCurrentStats();
    GameInfo::SessionInProgress = true;
    ssc_->ClearSessionStats();
    // What the runner's run start does.
    runner_->Dead = false;
    runner_->DropSpeed = false;
    runner_->SlipStatus = false;
    runner_->ZOverride = 0;
    runner_->acceptInput = true;
    runner_->Boost = 0;
    runner_->RunSpeed = runner_->StartRunSpeed();
    running_ = true;
    SavedKeys::Write(SavedKeys::ObjSoulShards, 0);
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // The limit counts simulated frames, not real time: 180 s are 10800 frames.
    const int maxFrames = static_cast<int>(MaxRunSeconds * 60);
    while (running_ && frames < maxFrames) {
        Step(dt);
        engine_.RunFrame();
        ++frames;
    }
    if (running_) EndRun(); // a run that lasts too long is ended like a quit
    SoakRunReport r;
    r.score = ssc_->lastSession_Score;
    r.souls = ssc_->lastSession_Souls;
    r.shards = coins_->ShardsCollected - shardsBefore;
    soulsEarned += r.souls;
    for (int k = 0; k < Core_PickUpMasterSc::Kinds; ++k)
        r.pickUps[k] = pickUp_->Collected[k] - picksBefore[k];
    gemsPicked += r.pickUps[4];
    r.formsStarted = runner_->FormsStarted - formsBefore;
    for (int t = 0; t < TriggerTypeCount; ++t)
        r.deathsByType[t] = runner_->DeathsByType[t] - deathsBefore[t];
    r.resurrections = runner_->Resurrections - ressBefore;
    r.savedSouls = SavedKeys::Read(SavedKeys::PlayerSouls).GetValue();
    r.savedGems = SavedKeys::Read(SavedKeys::PlayerGems).GetValue();
    return r;
}
