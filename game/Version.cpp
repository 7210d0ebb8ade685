#include "game/Version.h"

namespace game {
const char* VersionString() { return "0.1.0"; }
} // namespace game
