/*
 * Turns level data into what the level screens draw: slot positions, reward tickets and lit dots
 * and stars. The functions keep no state of their own. A caller builds the tickets first, then
 * passes their number to SlotX to place each one, while ShowDots works apart from both and writes
 * straight into the mesh filters it is given.
 */
#include "game/levels/LevelScreenParts.h"

#include "engine/render/components/MeshFilter.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/localization/LocalizationController.h"
#include "game/progression/LevelData.h"
#include "game/progression/LevelRewardObject.h"

#include <algorithm>

namespace LevelScreen {

// Spaces the slots evenly between -w and w, then pushes those off the middle outwards by 0.1. With
// n = 3 and w = 0.3 the even places are -0.15, 0 and 0.15, which become -0.25, 0 and 0.25.
float SlotX(int a, int n, float w) {
    float x = w * 2 / (n + 1) * a - w;
    if (x > 0.1f)
        x += 0.1f;
    else if (x < -0.1f)
        x -= 0.1f;
    return x;
}

int PopUpForLevel(int level) {
    switch (level) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 8;
    case 6:
        return 7;
    case 7:
        return 16;
    default:
        return 0;
    }
}

namespace {
// Levels past either end take the nearest text: with three texts, level 3 gives the one at index
// 2. An empty list gives an empty string.
std::string LevelDescription(const PickUpData& d, int level) {
    if (d.LevelDiscr.empty()) return {};
    return d.LevelDiscr[std::clamp(level, 0, static_cast<int>(d.LevelDiscr.size()) - 1)];
}
} // namespace

// Tickets follow the order of LevelReward, but their number can differ from it: a boost reward
// adds one ticket per boost returned, while null and unhandled rewards add none.
std::vector<RevardTicket> Tickets(const LevelData& level, Core_BoostDataSc& bd, int boostLevel, bool next) {
    std::vector<RevardTicket> out;
    const int step = next ? 1 : 0;
    for (const auto& reward : level.LevelReward) {
        if (!reward) continue;
        switch (reward->Type()) {
        case LevelRewardObject::ObjectType::BoostLevel:
            for (const BoostData& b : bd.GetNextLevelBoost(next ? boostLevel : boostLevel - 1))
                out.push_back({b.BoostTexture, b.RewardDiscrition, 0});
            break;
        case LevelRewardObject::ObjectType::PickUp: {
            // The cast is unchecked, so Type() must agree with the object's real class; the same
            // holds for the gems below.
            const auto* p = static_cast<const LevelRewardPickUp*>(reward.get());
            const PickUpData& d = bd.GetPickUpData(p->mPickupType);
            out.push_back({d.PickupTexture, LevelDescription(d, d.CurrentLevel + step), d.GetLevel()});
            break;
        }
        case LevelRewardObject::ObjectType::Multiplier: {
            PickUpData& d = bd.GetMultiplierData();
            int shown = d.GetLevel();
            if (!next) {
                // GetLevel is asked on a copy with the level before, so the shared multiplier data
                // keeps its CurrentLevel.
                PickUpData before = d;
                before.CurrentLevel = d.CurrentLevel - 1;
                shown = before.GetLevel() + 1;
            }
            out.push_back({d.PickupTexture, LevelDescription(d, d.CurrentLevel + step), shown});
            break;
        }
        case LevelRewardObject::ObjectType::CollectedSoulValue: {
            const PickUpData& d = bd.GetCoinLevelData();
            out.push_back({d.PickupTexture, LevelDescription(d, d.CurrentLevel + step), d.GetLevel()});
            break;
        }
        case LevelRewardObject::ObjectType::Gems: {
            const auto* g = static_cast<const LevelRewardGems*>(reward.get());
            const PickUpData& d = bd.GetGemRewardData();
            out.push_back({d.PickupTexture,
                           LocalizationController::GetStr("GEMS_REWARD") + "\n<size=40>x" +
                               std::to_string(g->mValue) + "</size>",
                           d.GetLevel()});
            break;
        }
        default:
            break;
        }
    }
    return out;
}

// Index 0 of each mesh list is the unlit form and index 1 the lit one. With lit = 7, dots 0 to 6
// and the first two stars light up, as the third needs 9. The returned flags are worked out even
// where filters or meshes are absent.
std::array<bool, 3> ShowDots(const std::vector<engine::MeshFilter*>& dots,
                             const std::vector<std::shared_ptr<engine::Mesh>>& dotM,
                             const std::vector<engine::MeshFilter*>& stars,
                             const std::vector<std::shared_ptr<engine::Mesh>>& starsM, int lit) {
    if (dotM.size() >= 2)
        for (std::size_t i = 0; i < dots.size(); ++i)
            if (dots[i]) dots[i]->sharedMesh = dotM[static_cast<int>(i) < lit ? 1 : 0];
    std::array<bool, 3> on{};
    for (int s = 0; s < 3; ++s) {
        on[s] = StarLit(s, lit);
        if (s < static_cast<int>(stars.size()) && stars[s] && starsM.size() >= 2)
            stars[s]->sharedMesh = starsM[on[s]];
    }
    return on;
}

} // namespace LevelScreen
