// The program's track flag: --start-zone N starts every run's track in zone N (1 wooden, 2 mountain,
// 3 lava, 4 snow) through the generator's own plan, to look at a zone without running there first.
#include <string>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/track/Core_GeneratorSc.h"

namespace {

// 1 to 4, or 0 for anything else.
int Zone(const std::string& v) {
    return v.size() == 1 && v[0] >= '1' && v[0] <= '4' ? v[0] - '0' : 0;
}

[[maybe_unused]] const bool registered = [] {
    engine::AppHooks::AddFlag({"start-zone", true,
                               "every run's track starts in this zone: 1 wooden, 2 mountain, 3 lava, 4 snow "
                               "(for looking at a zone; its achievements count)"});
    // A bad zone stops the program before the scene loads.
    engine::AppHooks::AddSetup([](engine::Engine&, const engine::AppOptions& o) {
        if (o.Has("start-zone") && Zone(o.extra.at("start-zone")) == 0)
            engine::AppHooks::Stop(2, "--start-zone takes a zone 1 to 4, not '" + o.extra.at("start-zone") +
                                          "'");
    });
    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        if (!o.Has("start-zone")) return;
        auto* gen = e.scene().FindObjectOfType<Core_GeneratorSc>();
        if (!gen) {
            engine::AppHooks::Stop(1, "--start-zone needs a scene with a track generator");
            return;
        }
        gen->StartZone = Zone(o.extra.at("start-zone"));
    });
    return true;
}();

} // namespace
