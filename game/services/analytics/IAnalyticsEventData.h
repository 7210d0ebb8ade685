#pragma once
// An event's parameters, as the service wants them.
#include <string>

class IAnalyticsEventData {
  public:
    virtual ~IAnalyticsEventData() = default;
    virtual void Add(const std::string& key, int value) = 0;
    virtual void Add(const std::string& key, float value) = 0;
    virtual void Add(const std::string& key, const std::string& value) = 0;
};
