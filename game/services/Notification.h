#pragma once
// Local reminder notifications. This front keeps the scheduled notifications itself; a platform
// backend (the phone's notification service) takes them from here. On desktop and in tests the
// record is all there is.
#include "game/utils/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

class Notification : public Singleton<Notification> {
  public:
    struct Scheduled {
        std::string name;    // shown as the title
        std::string title;   // kept for the platform; not shown
        std::string label;   // the text
        int64_t millisecond; // delay from now
        int notifyID;
    };

    // The one channel the reminders go to.
    static constexpr const char* kChannelId = "return_channel_id";
    static constexpr const char* kChannelName = "Return Chanel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 4; // high
    static constexpr const char* kSmallIcon = "notification_icon";

    void AfterInitInstance() override;

    // Schedules a notification; one already scheduled under the same id is replaced.
    void MakeNotification(const std::string& name, const std::string& title, const std::string& label,
                          int64_t millisecond, int notifyID);
    void ClearAllNotifications();
    void ClearNotification(int id);

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }
    bool ChannelRegistered() const { return channelRegistered_; }

  private:
    std::vector<Scheduled> scheduled_;
    bool channelRegistered_ = false;
};
