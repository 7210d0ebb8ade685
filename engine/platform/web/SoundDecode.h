#pragma once
// Sound files decoded without libsndfile, for the web build: WAV (8/16/24/32-bit PCM, 32-bit
// float, plain or extensible header) and Ogg Vorbis through stb_vorbis. Built everywhere, so the
// desktop tests check it against libsndfile on the game's own clips.
#include <string>
#include <vector>

namespace engine::web {

struct DecodedSound {
    std::vector<float> samples; // interleaved, -1..1
    int channels = 0;
    int frequency = 0;
};

// False with `error` set ("not a sound file that can be read", "is damaged (...)", ...).
bool DecodeSound(const std::string& bytes, DecodedSound& out, std::string& error);

} // namespace engine::web
