#pragma once
// The play command without a display: the bot plays a few runs of the whole game from a fresh save
// (the player's own save is not touched) and a short readable report is printed.
#include <iosfwd>

#include "engine/core/AppHooks.h"

namespace veldaro {

int RunDemo(engine::AppOptions options, bool windowBuiltIn, std::ostream& out);

} // namespace veldaro
