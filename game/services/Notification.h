#pragma once
// Local reminder notifications. The scheduled reminders are kept in "notifications.json" in the
// save's folder with the wall-clock time each is due, so they outlive the session. When the front
// starts, reminders already due are shown through the desktop's notification service (where one
// runs: DesktopNotifier) and dropped; the rest stay scheduled. A store in memory (tests, tools)
// keeps them in memory only.
//
// It also answers whether a promoted application is installed (IsAppInstaled,
// IsPromoAppInstaled): the desktop's list of applications (engine::InstalledApps) stands in for
// the package manager. An application seen installed once stays installed: its package id is kept
// as a saved key with 1.
#include "engine/platform/InstalledApps.h"
#include "game/utils/Singleton.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Notification : public Singleton<Notification> {
  public:
    struct Scheduled {
        std::string name;    // shown as the title
        std::string title;   // kept for the platform; not shown
        std::string label;   // the text
        int64_t millisecond; // delay from when it was scheduled
        int notifyID;
        int64_t dueMs = 0; // wall-clock time it is due, ms since the epoch
    };

    // The one channel the reminders go to.
    static constexpr const char* kChannelId = "return_channel_id";
    static constexpr const char* kChannelName = "Return Chanel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 4; // high
    static constexpr const char* kSmallIcon = "notification_icon";
    static constexpr const char* kFileName = "notifications.json";

    void AfterInitInstance() override;

    // Schedules a notification; one already scheduled under the same id is replaced.
    void MakeNotification(const std::string& name, const std::string& title, const std::string& label,
                          int64_t millisecond, int notifyID);
    void ClearAllNotifications();
    void ClearNotification(int id);

    // True when the application is installed now or was once. The first time it is found, its
    // key is set and saved, and "Ch_17" and "Ch_18" are set. A package id that is not a
    // reverse-DNS name is never installed and never looked up.
    bool IsAppInstaled(const std::string& bundleID);
    // As IsAppInstaled, reporting the install to the cross-promotion analytics instead.
    bool IsPromoAppInstaled(const std::string& bundleID);
    // Looks for applications in these folders instead of the desktop's (tests, tools).
    void UseApplicationFolders(const std::vector<std::filesystem::path>& folders);

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }
    bool ChannelRegistered() const { return channelRegistered_; }
    // Reminders shown at start because they were due (for the summary and tests).
    int DeliveredAtStart() const { return delivered_; }

    // Keeps the reminders in `folder` (empty: in memory only) and loads what is there, showing and
    // dropping what is due at `nowMs`.
    void UseFolder(const std::filesystem::path& folder, int64_t nowMs);
    static int64_t NowMs();

  private:
    void Load(int64_t nowMs);
    // `found`: seen installed for the first time now (its key was just set).
    bool Installed(const std::string& bundleID, bool& found);
    void Store() const;

    std::vector<Scheduled> scheduled_;
    std::filesystem::path file_;
    engine::InstalledApps apps_ = engine::InstalledApps::FromEnvironment();
    bool channelRegistered_ = false;
    int delivered_ = 0;
};
