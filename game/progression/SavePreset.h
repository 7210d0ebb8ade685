#pragma once
// Starting saves for playing and soaking from a known point: a named set of keys written into an
// empty store before the scene loads. A store that already holds anything (a real save, or a damaged
// file waiting to be kept) is never touched.
#include <string>
#include <vector>

namespace SavePreset {

enum class Result { Applied, StoreNotEmpty, Unknown };

// The names the program accepts.
std::vector<std::string> Names();

// Writes preset `name` into engine::Preferences and flushes it.
//   "tutorial-done": the three tutorial steps done ("Tut_1".."Tut_3"), the player at level 2 and the
//   intro seen ("InroDone", "IntroSuperDone"). The challenge of the next level is left to the game,
//   which builds it on first use and stores it.
Result Apply(const std::string& name);

} // namespace SavePreset
