#pragma once

namespace game {
// Shown in the headless summary and the log.
const char* VersionString();
} // namespace game
