/*
 * Keeps the reminder list in memory and mirrors it to a JSON file. Start-up takes the folder from
 * the preferences file, loads the list, shows what is due and keeps the rest; after that, a change
 * to the list rewrites the whole file through Store. Due times are compared only while loading, so
 * a reminder that falls due during a session waits for the next load. The install checks are
 * separate from this: they share one lookup and differ in what they record.
 */
#include "game/services/Notification.h"

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/utils/SavedKeys.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

REGISTER_COMPONENT(Notification);

int64_t Notification::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Notification::AfterInitInstance() {
    channelRegistered_ = true;
    std::filesystem::path folder;
    // Only preferences backed by a file have a folder. For another store the cast gives null and
    // the folder stays empty.
    if (auto* file = dynamic_cast<engine::FilePreferences*>(&engine::Preferences::Instance()))
        folder = file->Path().parent_path();
    UseFolder(folder, NowMs());
}

void Notification::UseFolder(const std::filesystem::path& folder, int64_t nowMs) {
    file_ = folder.empty() ? std::filesystem::path() : folder / kFileName;
    // The list in memory is not cleared first: Load merges the file into it.
    if (!file_.empty()) Load(nowMs);
}

void Notification::Load(int64_t nowMs) {
    std::ifstream in(file_);
    if (!in) return; // nothing scheduled yet
    // With exceptions turned off, text that does not parse gives a discarded value. It is not an
    // object, so it is handled as damage below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<Scheduled> loaded;
    bool damaged = !j.is_object() || !j.contains("notifications") || !j["notifications"].is_array();
    if (!damaged) {
        for (const auto& n : j["notifications"]) {
            // A missing id or due reads as null, which is not an integer, so one test catches both
            // absence and a wrong type. The entry is skipped and the rest are still read.
            if (!n.is_object() || !n.value("id", nlohmann::json()).is_number_integer() ||
                !n.value("due", nlohmann::json()).is_number_integer()) {
                damaged = true;
                continue;
            }
            Scheduled s{n.value("name", std::string()),
                        n.value("title", std::string()),
                        n.value("label", std::string()),
                        n.value("delay", int64_t{0}),
                        n["id"].get<int>(),
                        n["due"].get<int64_t>()};
            loaded.push_back(std::move(s));
        }
    }
    if (damaged)
        engine::Log::Warning("Notification: " + file_.string() +
                             " is damaged; the reminders it held that could be read are kept");
    for (Scheduled& s : loaded) {
        // The bound is inclusive: with nowMs at 5000, a reminder due at 5000 is shown and dropped,
        // and one due at 5001 stays.
        if (s.dueMs <= nowMs) {
            // Due while the game was closed: the player is back, but the desktop still hears of it.
            DesktopNotifier::Show(s.name, s.label);
            // Counted and dropped whatever Show returns.
            ++delivered_;
            continue;
        }
        const int id = s.notifyID;
        // Ids stay unique in the list: a later entry replaces an earlier one with the same id,
        // whether that came from the file or was already in memory.
        std::erase_if(scheduled_, [id](const Scheduled& o) { return o.notifyID == id; });
        scheduled_.push_back(std::move(s));
    }
    // Written back at once, so reminders just shown do not come up again at the next start and a
    // damaged file is replaced by the entries that could be read.
    if (damaged || delivered_ > 0) Store();
}

void Notification::Store() const {
    if (file_.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Scheduled& s : scheduled_)
        list.push_back({{"id", s.notifyID},
                        {"name", s.name},
                        {"title", s.title},
                        {"label", s.label},
                        {"delay", s.millisecond},
                        {"due", s.dueMs},
                        {"channel", kChannelId}});
    // Written beside and renamed over, so a crash leaves the old list or the new one.
    const std::filesystem::path tmp = file_.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename. If the write fails, the return
        // skips the rename and the old list stays in place.
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"notifications", list}}.dump(1) << '\n';
        if (!out.flush()) {
            engine::Log::Warning("Notification: the reminders could not be written to " + tmp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    if (ec) engine::Log::Warning("Notification: the reminders could not be kept in " + file_.string());
}

void Notification::MakeNotification(const std::string& name, const std::string& title,
                                    const std::string& label, int64_t millisecond, int notifyID) {
    std::erase_if(scheduled_, [notifyID](const Scheduled& s) { return s.notifyID == notifyID; });
    // A delay of 60000 scheduled at 1000000 is due at 1060000. The due time is what Load compares;
    // the delay is only kept alongside it.
    scheduled_.push_back({name, title, label, millisecond, notifyID, NowMs() + millisecond});
    Store();
}

void Notification::ClearAllNotifications() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Store();
}

void Notification::ClearNotification(int id) {
    const auto n = std::erase_if(scheduled_, [id](const Scheduled& s) { return s.notifyID == id; });
    if (n) Store();
}

void Notification::UseApplicationFolders(const std::vector<std::filesystem::path>& folders) {
    apps_ = engine::InstalledApps(folders);
}

// Checks the form of the id, then the saved key, then the application list. found becomes true
// only when the key was not yet 1 and the application is in the list; the key is then written, and
// the callers do the Save.
bool Notification::Installed(const std::string& bundleID, bool& found) {
    found = false;
    if (!engine::InstalledApps::IsPackageId(bundleID)) return false;
    // The package id is the key itself (SavedKeys::PromoInstalled); read directly, so a check
    // that finds nothing new makes no key text.
    if (engine::Preferences::Instance().GetInt(bundleID, SavedKeys::PromoInstalled.def) == 1) return true;
    if (!apps_.IsInstalled(bundleID)) return false;
    SavedKeys::Write(SavedKeys::PromoInstalled(bundleID), 1);
    found = true;
    return true;
}

bool Notification::IsAppInstaled(const std::string& bundleID) {
    bool found = false;
    if (!Installed(bundleID, found)) return false;
    auto& prefs = engine::Preferences::Instance();
    // Also entered when either key is not 1, so an install first recorded through
    // IsPromoAppInstaled still sets both here. Once both are 1, repeated calls write nothing.
    if (found || prefs.GetInt(SavedKeys::Ch17.name, 0) != 1 || prefs.GetInt(SavedKeys::Ch18.name, 0) != 1) {
        SavedKeys::Write(SavedKeys::Ch17, 1);
        SavedKeys::Write(SavedKeys::Ch18, 1);
        prefs.Save();
    }
    return true;
}

bool Notification::IsPromoAppInstaled(const std::string& bundleID) {
    bool found = false;
    if (!Installed(bundleID, found)) return false;
    AnaliticsProxy::SendCrossPromoInstall(); // once per process, and only the first time ever
    if (found) engine::Preferences::Instance().Save();
    return true;
}
