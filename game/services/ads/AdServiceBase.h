#pragma once
// What both of our services share: the host whose routines carry their waits, the network they
// talk to, the game's ad screen they draw on and their counters for the session's report.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdScreenSc.h"
#include "game/services/ads/IAdService.h"

#include <vector>

class AdServiceBase : public IAdService {
  public:
    // `settings` and `timing` belong to the host's configuration and are read where they are used.
    AdServiceBase(engine::Behaviour& host, const AdNetworkSettings& settings, const AdTiming& timing,
                  std::uint32_t seed)
        : host_(host), network_(settings, seed), timing_(timing) {}

    const AdServiceStats& Stats() const override { return stats_; }
    AdNetwork& network() { return network_; }

  protected:
    // The scene's ad screen ("AdScreens"), looked up at a try while none is known; null in scenes
    // without one (the service then has nothing to show on).
    AdScreenSc* Screen();
    // The next look of this service's ads, in turn.
    const AdCreative& NextCreative(const std::vector<AdCreative>& looks);

    engine::Behaviour& host_;
    AdNetwork network_;
    const AdTiming& timing_;
    AdServiceStats stats_;

  private:
    engine::Ref<AdScreenSc> screen_;
    std::size_t nextLook_ = 0;
};
