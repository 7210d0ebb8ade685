#pragma once
// The sound manager in a test scene: a "SoundControl" whose every slot holds its own clip (long and
// quiet, made in memory), the players it looks for, and a character reader with one character of
// sound group 0. Sounding(clip) asks the mixer how many voices are playing that clip right now, so
// a test sees what is actually played, not what was asked for.
#include "game/sound/Core_SoundSc.h"

class SoundProbe {
  public:
    // Builds what is missing in the active scene, runs IniSound and switches both sounds on.
    void Install();
    // One-shot voices of the clip that are sounding now (over every player).
    int Sounding(const SoundClip& clip) const;

    Core_SoundSc* data = nullptr;
};
