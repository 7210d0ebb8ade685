#pragma once
// The menu's soul and gem counters roll towards the totals instead of jumping: big gaps close in
// big steps, the last few units one by one, so the number lands exactly.
namespace RollingCounter {

// One frame's step of the soul counter from `shown` towards `total`.
int StepSouls(int shown, int total);
// One frame's step of the gem counter.
int StepGems(int shown, int total);

} // namespace RollingCounter
