/*
 * Steps an engine through one run at a time and reports what happened. BeginRun resets the report,
 * input and random state and starts the generator and the runner, Frame advances the engine once
 * and then calls Observe, and EndRun completes the report and stops both. Input enters through a
 * frame hook, so the bot or the replay feeds its events from inside RunFrame. Tiles, corners and
 * zones are counted by comparing each frame with the one before, so Observe has to follow every
 * step.
 */
#include "game/bot/RunSession.h"

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/bot/RunnerBot.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/death/TriggerType.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
// Xors each byte in and then multiplies, in the FNV-1a manner. It works on raw bytes, so floats
// must match bit for bit, and a type with padding must not go through the template.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    template <class T> void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    void Add(const engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// Takes the nearest rank: 100 samples at 0.99 give 98.01 + 0.5, cut to index 98. The vector is
// reordered, so the frame times lose their order in time; a second call still works because only
// the values matter.
double Percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const std::size_t k = std::min(v.size() - 1, (std::size_t)(q * (double)(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + (std::ptrdiff_t)k, v.end());
    return v[k];
}
} // namespace

nlohmann::json RunReport::ToJson() const {
    // Sixteen hex digits and the terminator. As text the hash keeps all its bits even in a JSON
    // reader that holds numbers as doubles.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)hash);
    return {{"run", run},
            {"distance", distance},
            {"tiles", tiles},
            {"corners", {{"left", cornersLeft}, {"right", cornersRight}, {"fork", forks}}},
            {"zones", zones},
            {"end", end},
            {"fellIntoGap", fellIntoGap},
            {"fellOffTrack", fellOffTrack},
            {"frames", frames},
            {"msMedian", msMedian},
            {"ms99", ms99},
            {"hash", hex}};
}

RunSession::RunSession(engine::Engine& engine, RunScene scene, RunnerBot* bot)
    : engine_(engine), scene_(scene), bot_(bot) {
    // The hook captures this, so the session must stay at one address until the destructor removes
    // the hook, and the engine must outlive it.
    hookId_ = engine_.scene().AddFrameHook(engine::FrameHook::Input, [this] { OnInput(); });
}

RunSession::~RunSession() {
    engine_.scene().RemoveFrameHook(hookId_);
}

void RunSession::OnInput() {
    if (active_ && !ended_) {
        if (bot_) {
            bot_->Frame(feed_);
        } else if (replay_) {
            // Sends everything due up to this frame, so the list must be sorted by frame: an event
            // placed behind a later one waits for it. The vector is only pointed to and must live
            // until the run ends.
            while (replayNext_ < replay_->size() && (*replay_)[replayNext_].frame <= report_.frames)
                feed_.Feed((*replay_)[replayNext_++]);
        }
    }
    // Also runs between runs and after a death, so the input state keeps advancing with the clock.
    engine::Input::state().Update(engine::Time::deltaTime());
}

void RunSession::BeginRun(const std::vector<InputEvent>* replay, const engine::Random::State* randomStart) {
    report_ = RunReport{};
    report_.run = runIndex_++;
    replay_ = replay;
    replayNext_ = 0;
    frameMs_.clear();
    frameMs_.reserve((std::size_t)maxFrames_);
    feed_.SetFrame(0);
    // Events are recorded straight into the report, and EndRun detaches the feed before the report
    // is handed out.
    feed_.RecordInto(recording_ ? &report_.events : nullptr);
    // A fresh input state: nothing held over from the last run. Not recorded: a replay starts the same way.
    engine::Input::state() = engine::InputState();
    if (bot_) bot_->NewRun();
    if (randomStart) engine::Random::SetState(*randomStart);
    // Captured before the generator starts, so every draw it makes follows from the saved state
    // and a replay can repeat it.
    report_.randomStart = engine::Random::GetState();
    if (scene_.stats) scene_.stats->ClearSessionStats();
    // Tiles already active are noted first, so only those switched on from here count as built.
    tileWasActive_.assign(scene_.pool->InfoPool.size(), 0);
    for (std::size_t i = 0; i < scene_.pool->InfoPool.size(); ++i)
        tileWasActive_[i] = scene_.pool->InfoPool[i]->TileActive;
    scene_.gen->ActivateGen();
    GameInfo::SessionInProgress = true;
    scene_.runner->StartRoutine(scene_.runner->ActivateSession());
    if (scene_.camera) scene_.camera->PivotSwitch_Run();
    prevCorner_ = false;
    recentTiles_ = {};
    // Dead may still be set from the last run. The end of a run is recognised only after the
    // runner has been seen alive.
    wasAlive_ = false;
    active_ = true;
    ended_ = false;
    Observe(); // tiles of the first step
}

void RunSession::Observe() {
    const auto& pool = scene_.pool->InfoPool;
    // The pool may grow during a run; new entries start as inactive, so their first activation is
    // counted.
    if (tileWasActive_.size() < pool.size()) tileWasActive_.resize(pool.size(), 0);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const bool on = pool[i]->TileActive;
        // Counts activations, not different tiles: a pooled tile switched off and later on again
        // counts twice.
        if (on && !tileWasActive_[i]) ++report_.tiles;
        tileWasActive_[i] = on;
    }
    const Core_CharacterControllerSc* cc = scene_.runner;
    if (!cc->Dead) wasAlive_ = true;
    if (!GameInfo::RunPath_Main.empty() && GameInfo::RunPath_Main.front() != recentTiles_.back()) {
        recentTiles_[0] = recentTiles_[1];
        recentTiles_[1] = recentTiles_[2];
        recentTiles_[2] = GameInfo::RunPath_Main.front();
    }
    // A corner counts as passed when it disappears or its position changes while the runner lives.
    // Dying at a corner leaves it uncounted.
    if (prevCorner_ && !cc->Dead && (!cc->NextCorner || cc->NextCornerPos != prevCornerPos_)) {
        if (prevCornerType_ == 1) ++report_.cornersLeft;
        if (prevCornerType_ == 2) ++report_.cornersRight;
        if (prevCornerType_ == 3) ++report_.forks;
    }
    prevCorner_ = cc->NextCorner;
    prevCornerPos_ = cc->NextCornerPos;
    prevCornerType_ = cc->NextCornerType;
    // Only changes are stored: biomes 1, 1, 2, 1 give 1, 2, 1.
    if (cc->CurrentBiome > 0 && (report_.zones.empty() || report_.zones.back() != cc->CurrentBiome))
        report_.zones.push_back(cc->CurrentBiome);
}

bool RunSession::Frame() {
    if (!active_ || ended_) return false;
    feed_.SetFrame(report_.frames);
    const auto t0 = std::chrono::steady_clock::now();
    engine_.RunFrame();
    const auto t1 = std::chrono::steady_clock::now();
    // Times the engine step alone, with the input hook inside it and Observe left out.
    frameMs_.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    ++report_.frames;
    Observe();
    const Core_CharacterControllerSc* cc = scene_.runner;
    if (wasAlive_ && cc->Dead) {
        report_.end = TriggerTypeName(cc->screenShotDeathType);
        if (cc->screenShotDeathType == (int)TriggerType::Fall) {
            // A fall is noticed a little after its cause, so all three remembered tiles are
            // searched for a gap.
            for (const Core_Tile_ControlSc* t : recentTiles_)
                if (t && t->gameObject()->name.find("Gap") != std::string::npos) report_.fellIntoGap = true;
            report_.fellOffTrack = !report_.fellIntoGap;
        }
        ended_ = true;
    } else if (report_.frames >= maxFrames_) {
        // Reached only without a death in this frame, so a death on the last allowed frame is
        // still reported as one.
        report_.end = "TimeLimit";
        ended_ = true;
    }
    return !ended_;
}

uint64_t RunSession::StateHash() const {
    Fnv f;
    f.Add(scene_.runner->transform()->position());
    if (scene_.runner->CST) f.Add(scene_.runner->CST->position());
    f.Add(scene_.stats ? scene_.stats->Distance.GetValue() : 0.0f);
    f.Add(report_.tiles);
    // With the frame count included, a replay that reaches the same place a frame later still
    // gives another hash.
    f.Add(report_.frames);
    for (uint32_t w : engine::Random::GetState())
        f.Add(w);
    return f.h;
}

RunReport RunSession::EndRun() {
    // A second call returns the finished report unchanged.
    if (!active_) return report_;
    // Distance and hash are read before the runner and the generator are stopped, so stopping them
    // cannot alter the result.
    report_.distance = scene_.stats ? scene_.stats->Distance.GetValue() : 0.0f;
    report_.hash = StateHash();
    report_.msMedian = Percentile(frameMs_, 0.5);
    report_.ms99 = Percentile(frameMs_, 0.99);
    if (report_.end.empty()) report_.end = "Stopped";
    feed_.RecordInto(nullptr);
    scene_.runner->DeactivateSession();
    scene_.gen->DeactivateGen();
    GameInfo::SessionInProgress = false;
    active_ = false;
    return report_;
}

RunReport RunSession::PlayRun(const std::vector<InputEvent>* replay,
                              const engine::Random::State* randomStart) {
    BeginRun(replay, randomStart);
    while (Frame()) {
    }
    return EndRun();
}
