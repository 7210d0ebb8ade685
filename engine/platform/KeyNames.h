#pragma once
// Names of keys as players read and type them ("W", "Space", "Escape", "1", "F5", "LeftShift"),
// for settings that name keys. Letters and names are matched without regard to case.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/KeyCode.h"

namespace engine {

// "None" for KeyCode::None or an out-of-range value.
std::string KeyName(KeyCode key);
// Nothing for a text that names no key (KeyCode::None is not a key either).
std::optional<KeyCode> KeyFromName(std::string_view name);

} // namespace engine
