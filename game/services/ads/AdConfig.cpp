/*
 * Turns tuning values and flag text into ad settings and draws the random outcomes of loads and
 * shows. Load starts from the defaults, lets the tuning file override them and bounds the network
 * values, while ParseRates rejects a rate out of range instead of bounding it. AdNetwork keeps a
 * pointer to its settings, so they must outlive it.
 */
#include "game/services/ads/AdConfig.h"

#include "engine/data/TuningFile.h"
#include "engine/platform/Network.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>

namespace {
void ReadNetwork(const engine::TuningFile& f, const std::string& prefix, AdNetworkSettings& s) {
    f.Read(prefix + "FillRate", s.FillRate);
    f.Read(prefix + "OpenFailRate", s.OpenFailRate);
    f.Read(prefix + "InitFails", s.InitFails);
    f.Read(prefix + "LoadSeconds", s.LoadSeconds);
    s.FillRate = std::clamp(s.FillRate, 0.0f, 1.0f);
    s.OpenFailRate = std::clamp(s.OpenFailRate, 0.0f, 1.0f);
    // With 0 as the first argument, a value that is not a number fails the comparison and becomes
    // 0 too.
    s.LoadSeconds = std::max(0.0f, s.LoadSeconds);
}
} // namespace

AdConfig AdConfig::Load() {
    AdConfig c;
    const engine::TuningFile f("Services/Ads");
    ReadNetwork(f, "Primary", c.Primary);
    ReadNetwork(f, "Secondary", c.Secondary);
    f.Read("SecondaryRetryFirstSeconds", c.SecondaryRetry.FirstSeconds);
    f.Read("SecondaryRetryMaxSeconds", c.SecondaryRetry.MaxSeconds);
    f.Read("InterstitialCloseDelay", c.Timing.InterstitialCloseDelay);
    f.Read("RewardedVideoSeconds", c.Timing.RewardedVideoSeconds);
    f.Read("RewardedCloseDelay", c.Timing.RewardedCloseDelay);
    f.Read("RewardNoticeDelay", c.Timing.RewardNoticeDelay);
    return c;
}

float AdRetry::Delay(int failures) const {
    // Bad tuning (negative, not a number, a cap below the first wait) still gives a wait that
    // grows and stays finite.
    const float first = std::isfinite(FirstSeconds) ? std::max(FirstSeconds, 0.0f) : 0.5f;
    const float cap = std::isfinite(MaxSeconds) ? std::max(MaxSeconds, first) : first;
    float wait = first;
    // With a first wait of 0.5 and a cap of 60, the fourth failure waits 4 seconds; the eighth
    // reaches 64 and is cut to 60. Stopping at the cap keeps a long run of failures from
    // overflowing.
    for (int n = 1; n < failures && wait < cap; ++n)
        wait *= 2;
    return std::min(wait, cap);
}

std::optional<std::pair<float, float>> AdConfig::ParseRates(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<float> a = engine::ParseFloat(text.substr(0, comma));
    const std::optional<float> b = engine::ParseFloat(text.substr(comma + 1));
    auto rate = [](std::optional<float> r) { return r && std::isfinite(*r) && *r >= 0 && *r <= 1; };
    if (!rate(a) || !rate(b)) return std::nullopt;
    return std::make_pair(*a, *b);
}

bool AdNetwork::Draw(float rate) {
    // The two ends are settled without a draw, so rates of 0 and 1 are exact and do not advance
    // the generator.
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<float>(0, 1)(rng_) < rate;
}

std::string AdNetwork::LoadError() {
    if (!engine::Network::Reachable()) return "network unreachable";
    if (!Draw(settings_->FillRate)) return "no fill";
    return {};
}

bool AdNetwork::OpenFails() {
    return Draw(settings_->OpenFailRate);
}
