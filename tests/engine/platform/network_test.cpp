// Reachability from the route table: a route on any interface but loopback means a network.
#include <gtest/gtest.h>

#include "engine/platform/Network.h"

TEST(Network, OnlyARouteOutsideLoopbackCountsAsANetwork) {
    const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    // Empty text and a table with just its header row both hold no route, so neither counts as a
    // network.
    EXPECT_FALSE(engine::Network::RouteTableHasNetwork(""));
    EXPECT_FALSE(engine::Network::RouteTableHasNetwork(header));
    EXPECT_FALSE(
        engine::Network::RouteTableHasNetwork(header + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\n"));
    EXPECT_TRUE(engine::Network::RouteTableHasNetwork(
        header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\n"));
}

TEST(Network, TheOverrideDecidesUntilItIsLifted) {
    // The override is shared by the process. Setting it to nullopt at the end lifts it, so that
    // later tests do not inherit a forced answer.
    engine::Network::SetOverride(false);
    EXPECT_FALSE(engine::Network::Reachable());
    engine::Network::SetOverride(true);
    EXPECT_TRUE(engine::Network::Reachable());
    engine::Network::SetOverride(std::nullopt);
}
