// With --audio-out the summary also lists the moments (seconds into the written mix) at which the
// game did something that should be heard: a jump, a pick-up taken, the first soul after a quiet
// half second (souls come in lines, each one chiming), a death. They are read from
// the game's own state every frame (the run statistics and the runner), not from the sound calls,
// so a check of the mix at these moments tests what a player hears.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_CoinSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

namespace {

struct Moments {
    std::vector<double> jumps, pickUps, souls, deaths;
    // Stretches [from, to] in which the game stood still (time flow 0): every sound is held there.
    std::vector<std::vector<double>> held;
    bool holding = false;
    int lastJumps = 0, lastPickUps = 0;
    double lastSoulAt = -1;
    bool wasDead = true;

    void Frame(engine::Scene&) {
        engine::AudioDevice* dev = engine::AudioDevice::IfOpen();
        auto* ssc = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
        if (!dev || !ssc) return;
        // The frame's sounds start where the mix stands now: it is rendered at the frame's end.
        const double now = dev->renderedSeconds();
        if (ssc->Jumps > lastJumps) jumps.push_back(now);
        if (ssc->PickupsCollected > lastPickUps) pickUps.push_back(now);
        // A soul is taken when its flight to the counter starts (it is credited when it lands).
        bool soulTaken = false;
        if (auto* coins = engine::GameObject::FindComponent<Core_CoinControlSc>(SceneNames::CoinControl))
            for (const Core_CoinSc* soul : coins->AllCoins)
                soulTaken |= soul->PickUpAnim && soul->AnimTimer == engine::Time::time();
        if (soulTaken) {
            if (now - lastSoulAt >= 0.5) souls.push_back(now);
            lastSoulAt = now;
        }
        lastJumps = ssc->Jumps;
        lastPickUps = ssc->PickupsCollected;
        const bool still = GameInfo::TimeFlow < 1e-3f;
        if (still && !holding) held.push_back({now, now});
        if (still) held.back()[1] = now + 1.0 / 60;
        holding = still;
        // A death is the runner turning dead during a run (it stands dead in the menu).
        const bool dead = !GameInfo::SessionInProgress || !GameInfo::PlayerSc || GameInfo::PlayerSc->Dead;
        if (dead && !wasDead && GameInfo::SessionInProgress) deaths.push_back(now);
        wasDead = dead;
    }
};

const bool registered = engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
    if (!o.Has("audio-out")) return;
    auto moments = std::make_shared<Moments>();
    engine::Scene* scene = &e.scene();
    scene->AddFrameHook(engine::FrameHook::Render, [moments, scene] { moments->Frame(*scene); });
    engine::AppHooks::AddSummary([moments](engine::Engine&, nlohmann::json& summary) {
        summary["audioMoments"] = {{"jumps", moments->jumps},
                                   {"pickUps", moments->pickUps},
                                   {"souls", moments->souls},
                                   {"deaths", moments->deaths},
                                   {"held", moments->held}};
    });
});

} // namespace
