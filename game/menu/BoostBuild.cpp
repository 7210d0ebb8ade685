/*
 * Works on four slots passed in by the caller and keeps no state of its own. Slot 0 is the
 * character's power: it is never moved or priced, while slots 1 to 3 are the bought ones. Prices
 * come from the boost table through Row.
 */
#include "game/menu/BoostBuild.h"

#include <algorithm>
#include <limits>

namespace BoostBuild {

void Normalize(Slots& slots, BoostPower own, int activeSlots) {
    slots[0] = own;
    for (int i = 1; i < 4; ++i)
        if (slots[i] == slots[0]) {
            slots[i] = BoostPower::None; // only the first repeat
            break;
        }
    // With activeSlots 1, slots 2 and 3 are emptied; with 0, all three are.
    for (int i = 1; i < 4; ++i)
        if (i > activeSlots) slots[i] = BoostPower::None;
}

void Compact(Slots& slots) {
    // One pass is not enough: None, None, Shield becomes None, Shield, None and only then Shield,
    // None, None.
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 1; j <= 2; ++j)
            if (slots[j] == BoostPower::None && slots[j + 1] != BoostPower::None) {
                slots[j] = slots[j + 1];
                slots[j + 1] = BoostPower::None;
            }
}

const BoostData* Row(const std::vector<BoostData>& table, BoostPower p) {
    for (const BoostData& b : table)
        if (b.BoostPower == p) return &b;
    return nullptr;
}

Price Of(const Slots& slots, const std::vector<BoostData>& table) {
    // Summed wide and held at the int range, so a damaged row can never wrap round to a gift.
    long long souls = 0, gems = 0;
    for (int i = 1; i < 4; ++i) {
        const BoostData* b = Row(table, slots[i]);
        if (!b || b->Price < 1) continue;
        (b->GemPrice ? gems : souls) += b->Price;
    }
    // Two rows of 2000000000 souls add up to 4000000000 and are returned as 2147483647.
    auto held = [](long long v) { return (int)std::min<long long>(v, std::numeric_limits<int>::max()); };
    return {held(souls), held(gems)};
}

int FormatType(int souls, int gems, int boosterGems) {
    const bool anyGems = gems > 0 || boosterGems > 0;
    if (souls >= 1) return anyGems ? 3 : 1;
    return anyGems ? 2 : 0;
}

bool HeldElsewhere(const Slots& slots, BoostPower p, int except) {
    // Several slots may be empty at once, so None is not a repeat.
    if (p == BoostPower::None) return false;
    for (int i = 0; i < 4; ++i)
        if (i != except && slots[i] == p) return true;
    return false;
}

} // namespace BoostBuild
