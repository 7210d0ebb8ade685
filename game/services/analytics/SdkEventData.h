#pragma once
// Event parameters over the analytics service's parameter list (a JSON object here).
#include "game/services/analytics/IAnalyticsEventData.h"

#include <nlohmann/json.hpp>

class SdkEventData : public IAnalyticsEventData {
  public:
    void Add(const std::string& key, int value) override { Parameters[key] = value; }
    void Add(const std::string& key, float value) override { Parameters[key] = value; }
    void Add(const std::string& key, const std::string& value) override { Parameters[key] = value; }
    // Keeps a string literal from choosing the int overload's neighbour, bool.
    void Add(const std::string& key, const char* value) { Add(key, std::string(value)); }

    nlohmann::json Parameters = nlohmann::json::object();
};
