/*
 * Gives a test scene an analytics service and turns the events it recorded into plain text lines
 * that a test can compare.
 */
#include "tests/support/AnalyticsLines.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/utils/SceneNames.h"

namespace testsupport {

AnalyticsSc* AddAnalytics(engine::Scene& scene) {
    return scene.CreateGameObject(SceneNames::Analytics)->AddComponent<AnalyticsSc>();
}

std::vector<std::string> AnalyticsLines(const AnalyticsSc& analytics) {
    std::vector<std::string> lines;
    for (const nlohmann::json& e : analytics.recent()) {
        std::string line = e.at("event").get<std::string>();
        // Strings go in raw because dump() would quote them: Type=Recieve, not Type="Recieve".
        // Other values use their JSON text, such as Gems=1.
        for (const auto& [key, value] : e.at("params").items())
            line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
        lines.push_back(line);
    }
    return lines;
}

} // namespace testsupport
