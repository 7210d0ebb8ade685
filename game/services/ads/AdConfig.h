#pragma once
// How our two ad networks behave, read from the tuning file "Services/Ads": how often a load finds
// an ad (fill), how often a loaded ad fails to open, whether start-up fails, and how long the house
// screens run. These describe the networks, not the player's choices, so they live in content and
// not in the player's settings; --ads-fill and --ads-open-fail override the rates for a session.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

struct AdNetworkSettings {
    float FillRate = 1;     // share of loads that come back with an ad
    float OpenFailRate = 0; // share of shows of a loaded ad that fail to open
    bool InitFails = false; // the network refuses to start
    float LoadSeconds = 0.5f;
};

struct AdTiming {
    float InterstitialCloseDelay = 3; // seconds before an interstitial can be closed
    float RewardedVideoSeconds = 5;   // a rewarded video pays once it has run this long
    float RewardedCloseDelay = 1;     // seconds before a video can be closed (for nothing)
    float RewardNoticeDelay = 0.25f;  // the network's word that the reward was earned comes this late
};

// How long a network that came back empty is left alone before the next load: the first wait,
// doubled after every further empty load up to the cap; a load that finds an ad starts over.
struct AdRetry {
    float FirstSeconds = 0.5f;
    float MaxSeconds = 60;
    // The wait after the `failures`-th empty load in a row (1 for the first).
    float Delay(int failures) const;
};

struct AdConfig {
    AdNetworkSettings Primary;
    AdNetworkSettings Secondary{0.0f, 0.0f, false, 0.5f}; // the partner network has no fill by default
    AdRetry SecondaryRetry;
    AdTiming Timing;

    // Reads "Services/Ads"; missing or malformed entries keep the values above (and are logged).
    static AdConfig Load();
    // "P,S": two rates in 0..1 for the first and the second network; nullopt when malformed.
    static std::optional<std::pair<float, float>> ParseRates(const std::string& text);
};

// The network side of a service: answers loads and shows as a real network would, from the
// settings and a draw of its own (the game's random sequence stays untouched).
class AdNetwork {
  public:
    // The settings are read at every load and show, so a change takes effect at once.
    AdNetwork(const AdNetworkSettings& s, std::uint32_t seed) : settings_(&s), rng_(seed) {}
    // Empty when the load found an ad, else the network's error text.
    std::string LoadError();
    // True when this show fails to open.
    bool OpenFails();
    const AdNetworkSettings& settings() const { return *settings_; }

  private:
    bool Draw(float rate);
    const AdNetworkSettings* settings_;
    std::mt19937 rng_;
};
