#pragma once
// The analytics service's own object, on "Analytics": custom events, tutorial codes and level-ups,
// each written as one JSON line to "analytics.jsonl" in the save's folder (on a thread of its own;
// the file is rotated by size). A store without a folder (tests, tools) keeps the recent events
// in memory only. ReportExperiment, at every run start, reports which run of the player this is.
#include "engine/scene/Behaviour.h"

#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class JsonLinesFile;

class AnalyticsSc : public engine::Behaviour {
  public:
    AnalyticsSc();
    ~AnalyticsSc() override;

    bool analyticsEnabled = true;
    std::string fileName = "analytics.jsonl";
    int maxFileKB = 1024;
    // Where the file goes; empty: the save's folder.
    std::string folder;

    bool IsAnalyticsEnabled() const { return analyticsEnabled; }
    void CustomEvent(const std::string& name, const nlohmann::json& parameters);
    void TutorialEvent(int code);
    void LevelUpEvent(int level);
    void ReportExperiment();
    // Waits until every event so far is in the file.
    void Flush();

    int eventsSent() const { return sent_; }
    // The last events, oldest first (the bot's report, tests).
    const std::deque<nlohmann::json>& recent() const { return recent_; }
    static constexpr std::size_t kRecent = 64;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    void Send(const std::string& event, nlohmann::json parameters);
    void Open();

    std::unique_ptr<JsonLinesFile> file_;
    bool opened_ = false;
    std::string session_;
    int sent_ = 0;
    std::deque<nlohmann::json> recent_;
};
