#pragma once
// The bots' way through the game's own ads: while a full-screen ad covers the game nothing else is
// tapped; an interstitial is closed with its close button once it shows, a rewarded video is watched
// to its end (time passes) and then closed the same way. Taps land where the ad's camera shows the
// button, through the same input a player uses.
#include "engine/math/Vector3.h"

class InputFeed;

class AdWatcher {
  public:
    static constexpr float LookSeconds = 0.4f; // a look at the shown close button before the tap

    // One frame; true while an ad covers the game (the other bots wait meanwhile).
    bool Frame(InputFeed& feed);

    int interstitialsClosed() const { return interstitialsClosed_; }
    int videosWatched() const { return videosWatched_; }

  private:
    bool fingerDown_ = false;
    engine::Vector2 downAt_;
    float looked_ = 0;
    int interstitialsClosed_ = 0;
    int videosWatched_ = 0;
};
