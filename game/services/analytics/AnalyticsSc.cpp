/*
 * Stamps each event with time, session and sequence number, hands it as one JSON line to a
 * JsonLinesFile and keeps a copy in a short in-memory list. The public senders all end in Send,
 * which opens the file on the first event. Awake must run before that event, or its line carries
 * an empty session id. Only ReportExperiment checks analyticsEnabled here; for the other senders
 * that choice is the caller's.
 */
#include "game/services/analytics/AnalyticsSc.h"

#include <chrono>
#include <cstdio>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/services/analytics/JsonLinesFile.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(AnalyticsSc);

namespace {
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

AnalyticsSc::AnalyticsSc() = default;
AnalyticsSc::~AnalyticsSc() = default;

void AnalyticsSc::Describe(engine::TypeBuilder& t) {
    t.Field("analyticsEnabled", &AnalyticsSc::analyticsEnabled);
    t.Field("fileName", &AnalyticsSc::fileName);
    t.Field("maxFileKB", &AnalyticsSc::maxFileKB);
    t.Field("folder", &AnalyticsSc::folder);
}

void AnalyticsSc::Awake() {
    // One session id per scene start: the funnel tool groups a session's lines by it.
    char id[32];
    // The start time in milliseconds, in hex: 1700000000000 becomes "18bcfe56800". At most 16
    // digits are needed, so the buffer is ample.
    std::snprintf(id, sizeof id, "%llx", static_cast<unsigned long long>(NowMs()));
    session_ = id;
}

void AnalyticsSc::Open() {
    // Set before anything can fail, so the folder is worked out once; if no file results, later
    // events go to memory only.
    opened_ = true;
    std::filesystem::path dir = folder;
    if (dir.empty()) {
        // The save's folder; a store in memory has none, and the events stay in memory too.
        if (auto* file = dynamic_cast<engine::FilePreferences*>(&engine::Preferences::Instance()))
            dir = file->Path().parent_path();
    }
    // The name must be a bare file name: one with a '/' leaves the file unopened.
    if (dir.empty() || fileName.empty() || fileName.find('/') != std::string::npos) return;
    // A limit below 1 counts as 1 KB, so 0 gives 1024 bytes; the default 1024 gives 1048576.
    const auto maxBytes = static_cast<std::uintmax_t>(std::max(maxFileKB, 1)) * 1024u;
    file_ = std::make_unique<JsonLinesFile>(dir / fileName, maxBytes);
}

void AnalyticsSc::Send(const std::string& event, nlohmann::json parameters) {
    if (!opened_) Open();
    nlohmann::json line = {{"time", NowMs()},
                           {"session", session_},
                           {"seq", ++sent_},
                           {"event", event},
                           {"params", std::move(parameters)}};
    if (file_) {
        // The writer thread only stores its error; it is logged here, on the game's thread, when
        // the next event is sent.
        if (std::string error = file_->TakeError(); !error.empty())
            engine::Log::Warning("AnalyticsSc: " + error);
        file_->Append(line.dump());
    }
    recent_.push_back(std::move(line));
    // Once 64 events are held, the 65th pushes out the oldest.
    if (recent_.size() > kRecent) recent_.pop_front();
}

void AnalyticsSc::CustomEvent(const std::string& name, const nlohmann::json& parameters) {
    // Anything but an object, null included, is replaced by {}, so "params" is an object in every
    // line.
    Send(name, parameters.is_object() ? parameters : nlohmann::json::object());
}

void AnalyticsSc::TutorialEvent(int code) {
    Send("Tutorial", {{"code", code}});
}

void AnalyticsSc::LevelUpEvent(int level) {
    Send("LevelUp", {{"level", level}});
}

void AnalyticsSc::ReportExperiment() {
    if (!analyticsEnabled) return;
    Send("Experiment", {{"levelRun", SavedKeys::Read(SavedKeys::GALevelRun)}});
}

void AnalyticsSc::Flush() {
    if (file_) file_->Flush();
}

void AnalyticsSc::OnDestroy() {
    file_.reset();
} // writes what is queued

namespace {
// The headless summary counts the events; the file is complete when the program reports.
[[maybe_unused]] const bool registered =
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& out) {
        // Flushing first makes the counted events reach the file before the summary is reported.
        if (auto* a = e.scene().FindObjectOfType<AnalyticsSc>(true)) {
            a->Flush();
            out["analyticsEvents"] = a->eventsSent();
        }
    });
} // namespace
