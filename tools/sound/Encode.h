#pragma once
// Writes rendered sounds: effects as 16-bit PCM WAV, music as Ogg Vorbis. Both are deterministic:
// the Ogg stream's serial number comes from the file's name, not from the clock.
#include <string>

#include "tools/sound/Effects.h"

namespace sound_tool {

// Returns false with `error` set.
bool WriteWav(const std::string& file, const Rendered& r, std::string& error);
bool WriteOgg(const std::string& file, const Rendered& r, std::string& error);

} // namespace sound_tool
