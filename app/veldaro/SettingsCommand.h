#pragma once
// veldaro --settings prints the player's settings as one JSON object; --set NAME=VALUE changes one
// of them in the save (then prints them all). A bad name or value is said on the error stream, the
// save is left as it was and the exit code is 2; a save that cannot be written gives 1.
#include <iosfwd>

#include "engine/core/AppHooks.h"

namespace veldaro {

bool WantsSettingsCommand(const engine::AppOptions& options);
int RunSettingsCommand(const engine::AppOptions& options, std::ostream& out, std::ostream& err);

} // namespace veldaro
