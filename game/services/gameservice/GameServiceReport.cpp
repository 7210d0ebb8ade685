// The headless summary's "gameService": sign-in, the two boards and the achievements as the save
// holds them after the session.
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/services/gameservice/LocalGameService.h"
#include "game/services/gameservice/PlatformGameService.h"
#include "game/utils/SavedKeys.h"

#include <nlohmann/json.hpp>

namespace {
// Nothing reads this constant. It exists so that its initialiser adds the hook during static
// initialisation, and the attribute keeps the compiler from warning about it.
[[maybe_unused]] const bool registered =
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& out) {
        auto* gs = e.scene().FindObjectOfType<PlatformGameService>(true);
        // Without the component the "gameService" key is left out altogether, so a reader of the
        // summary must allow for its absence.
        if (!gs) return;
        const LocalGameService& service = gs->Service();
        nlohmann::json unlocked = nlohmann::json::array();
        // Achievement numbers start at 1 and the id list at 0, so number 3 is reported as
        // AchievementIds[2]. If the list holds just two ids, the plain number 3 is written
        // instead.
        for (int i = 1; i <= LocalGameService::kAchievements; ++i)
            if (service.Unlocked(i))
                unlocked.push_back(gs->AchievementIds.size() >= (std::size_t)i
                                       ? nlohmann::json(gs->AchievementIds[(std::size_t)i - 1])
                                       : nlohmann::json(i));
        out["gameService"] = {{"signedIn", gs->SignedIn()},
                              {"runsPosted", SavedKeys::Read(SavedKeys::GSRunsPosted)},
                              {"scoreBoard", service.Entries(LocalGameService::Board::Score)},
                              {"distanceBoard", service.Entries(LocalGameService::Board::Distance)},
                              {"achievements", unlocked}};
    });
} // namespace
