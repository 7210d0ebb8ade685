#pragma once
// Network reachability as the platform reports it. On the desktop: reachable when the machine has a
// network route that does not go through the loopback interface (a default or any other route on a
// real interface). Tests and tools pin the answer with SetOverride.
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
  public:
    static NetworkReachability internetReachability();
    static bool Reachable() { return internetReachability() != NetworkReachability::NotReachable; }
    // Pins the answer (tests, --online); nullopt goes back to asking the platform.
    static void SetOverride(std::optional<bool> reachable);
    // The route table text of /proc/net/route: true when a line names an interface other than "lo".
    static bool RouteTableHasNetwork(const std::string& routeTable);
};

} // namespace engine
