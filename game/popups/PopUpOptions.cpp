// The program's --popup flag: shows numbered pop-ups over the menu a few seconds after the start,
// one after another (to look at them and take screenshots).
#include <sstream>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/text/Parse.h"
#include "game/popups/PopUpControlSc.h"

namespace {

// After the splash has faded and the menu has slid in.
constexpr float ShowAfter = 3.0f;

[[maybe_unused]] const bool registered = [] {
    engine::AppHooks::AddFlag({"popup", true, "show these pop-ups (numbers, comma-separated) over the menu"});
    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        if (!o.Has("popup")) return;
        auto* pc = e.scene().FindObjectOfType<PopUpControlSc>();
        if (!pc) {
            engine::AppHooks::Stop(1, "--popup needs the game scene; this scene has no pop-ups");
            return;
        }
        std::istringstream list(o.extra.at("popup"));
        std::string item;
        while (std::getline(list, item, ',')) {
            const std::optional<int32_t> n = engine::ParseInt(item);
            if (!n) {
                engine::AppHooks::Stop(2, "--popup takes pop-up numbers, not '" + item + "'");
                return;
            }
            pc->DelayCallPopUp(*n, ShowAfter, "", "");
        }
    });
    return true;
}();

} // namespace
