#pragma once
// Local reminder notifications. The scheduled reminders are kept in "notifications.json" in the
// save's folder with the wall-clock time each is due, so they outlive the session. When the front
// starts, reminders already due are shown through the desktop's notification service (where one
// runs: DesktopNotifier) and dropped; the rest stay scheduled. A store in memory (tests, tools)
// keeps them in memory only.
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
    void Store() const;

    std::vector<Scheduled> scheduled_;
    std::filesystem::path file_;
    bool channelRegistered_ = false;
    int delivered_ = 0;
};
