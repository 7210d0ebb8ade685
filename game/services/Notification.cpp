#include "game/services/Notification.h"

#include <algorithm>

REGISTER_COMPONENT(Notification);

void Notification::AfterInitInstance() {
    channelRegistered_ = true;
}

void Notification::MakeNotification(const std::string& name, const std::string& title,
                                    const std::string& label, int64_t millisecond, int notifyID) {
    ClearNotification(notifyID);
    scheduled_.push_back({name, title, label, millisecond, notifyID});
}

void Notification::ClearAllNotifications() {
    scheduled_.clear();
}

void Notification::ClearNotification(int id) {
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.notifyID == id; });
}
