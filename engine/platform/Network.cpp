/*
 * Tells whether the machine is on a network, from a pinned answer or from the kernel's route
 * table. The pinned answer and the cached one are shared by all callers and changed without a
 * lock.
 */
#include "engine/platform/Network.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}
} // namespace

bool Network::RouteTableHasNetwork(const std::string& routeTable) {
    std::istringstream in(routeTable);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) { // "Iface Destination Gateway ..."
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string iface;
        // A blank line yields no field and is passed over; a table listing only "lo" ends in
        // false.
        if (fields >> iface && iface != "lo") return true;
    }
    return false;
}

NetworkReachability Network::internetReachability() {
    if (Override())
        return *Override() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
    // Buttons ask every frame: the route table is read at most once a second.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point readAt{};
    static bool cached = false;
    const Clock::time_point now = Clock::now();
    // The zero time marks "never read", so the first call reads at once.
    if (readAt == Clock::time_point{} || now - readAt >= std::chrono::seconds(1)) {
        // Noted before the read, so a failed read also waits a second before the next try.
        readAt = now;
        std::ifstream f("/proc/net/route");
        std::stringstream text;
        if (f) text << f.rdbuf();
        cached = f && RouteTableHasNetwork(text.str());
    }
    return cached ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetOverride(std::optional<bool> reachable) {
    Override() = reachable;
}

} // namespace engine
