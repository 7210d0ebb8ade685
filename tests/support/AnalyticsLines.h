#pragma once
// The analytics events a test scene's service received, one line each: "Event key=value ..."
// with the parameters in key order ("GemsOperation Gems=1 Placement=Pickup Type=Recieve").
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class AnalyticsSc;

namespace testsupport {

// Puts the analytics service's object ("Analytics") into the scene; its events stay in memory.
AnalyticsSc* AddAnalytics(engine::Scene& scene);
std::vector<std::string> AnalyticsLines(const AnalyticsSc& analytics);

} // namespace testsupport
