#pragma once
// The boost build's rules without the scene: which slots may hold what, the price of a build and
// how the start button shows it, and the order the slots reach the runner in. The main menu and
// the bot both use these, so what the bot thinks it can pay is what the menu takes.
#include <array>
#include <vector>

#include "game/collectibles/BoostData.h"
#include "game/collectibles/BoostPower.h"

namespace BoostBuild {

using Slots = std::array<BoostPower, 4>;

struct Price {
    int souls = 0;
    int gems = 0; // bought boosts only; the gem booster is added by the caller where it counts
};

// Slot 0 takes the character's own power; the first bought slot that repeats it is emptied;
// slots beyond `activeSlots` are emptied.
void Normalize(Slots& slots, BoostPower own, int activeSlots);

// Filled bought slots move to the front, keeping their order (None, Magnet, None, Shield becomes
// Magnet, Shield, None).
void Compact(Slots& slots);

// The row of a power in the boost table, or null for a power the table does not have.
const BoostData* Row(const std::vector<BoostData>& table, BoostPower p);

// The price of slots 1 to 3. A row with a price below 1 is free; a power missing from the table
// costs nothing and is not part of the build.
Price Of(const Slots& slots, const std::vector<BoostData>& table);

// The start button's price look: 0 nothing, 1 souls only, 2 gems only, 3 both.
int FormatType(int souls, int gems, int boosterGems);

// True when a slot other than `except` holds the power (None never counts).
bool HeldElsewhere(const Slots& slots, BoostPower p, int except);

} // namespace BoostBuild
