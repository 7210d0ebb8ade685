/*
 * Derives a row's power, texture name and reported level from its upgrade level, with PowerAt
 * doing the sum that GetLevel relies on for the multiplier.
 */
#include "game/collectibles/PickUpData.h"

#include <algorithm>

int PickUpData::PowerAt(int level) const {
    const int n = static_cast<int>(LevelEffect.size());
    const int k = std::min(level, n - 1);
    int power = 0;
    // The running sum is cut to a whole number after each addition: effects 2.5, 1.5, 1 give 2,
    // then 3, then 4. With those three entries, level 4 adds 2 more and gives 6.
    for (int j = 0; j <= k; ++j)
        power = static_cast<int>(LevelEffect[j] + static_cast<float>(power));
    if (level > n - 1) power += level - (n - 1);
    return power;
}

std::string PickUpData::GetTexture() const {
    if (RewardRef != LRevard::CoinLevel) return PickupTexture;
    if (CurrentLevel == 0 || CurrentLevel == 1) return "PicjUp_SoulCoin_lv1";
    if (CurrentLevel == 2 || CurrentLevel == 3) return "PicjUp_SoulCoin_lv2";
    return "PicjUp_SoulCoin_lv3";
}

int PickUpData::GetLevel(bool status) const {
    if (RewardRef != LRevard::Multiplier) return CurrentLevel;
    // The next-level power with the level lowered by one is the power at the current level.
    if (status) return PowerAt(CurrentLevel);
    return PowerAt(CurrentLevel + 1) - 1;
}
