#pragma once
// The totals of the game's older storage form ("Global Souls", "Global Gems", "lvl") move into the
// protected records once, marked by "KarnelSd". Totals above the caps are taken as tampered with
// and start at 0. Only values the older form actually stored are carried over, so a save that
// never had them (a fresh store, or a preset) keeps its records.
namespace MenuMigration {

inline constexpr int SoulsCap = 1000000;
inline constexpr int GemsCap = 100000;

void MigrateTotals();

} // namespace MenuMigration
