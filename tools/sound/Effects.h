#pragma once
// The game's sound effects, each a recipe of the synthesis kit, and the two music loops.
#include <string>
#include <vector>

#include "tools/sound/Synth.h"

namespace sound_tool {

struct Rendered {
    std::string path;   // under content/, without extension
    synth::Buffer data; // interleaved when stereo
    int rate = 22050;
    int channels = 1;
    bool music = false; // encoded as Ogg Vorbis; effects are WAV
};

std::vector<Rendered> Effects();
std::vector<Rendered> MusicLoops();

} // namespace sound_tool
