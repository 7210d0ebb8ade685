#include "engine/core/Engine.h"
#include "game/challenge/ChallengeController.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"

#include <gtest/gtest.h>

#include <set>

TEST(Notification, SameIdReplacesAndClearRemoves) {
    Notification n;
    n.MakeNotification("Veldaro", "Veldaro", "a", 10, 1);
    n.MakeNotification("Veldaro", "Veldaro", "b", 20, 2);
    n.MakeNotification("Veldaro", "Veldaro", "c", 30, 1);
    ASSERT_EQ(n.ScheduledNotifications().size(), 2u);
    EXPECT_EQ(n.ScheduledNotifications()[1].label, "c");
    n.ClearNotification(2);
    ASSERT_EQ(n.ScheduledNotifications().size(), 1u);
    n.ClearAllNotifications();
    EXPECT_TRUE(n.ScheduledNotifications().empty());
}

TEST(ChallengeReminders, FourRemindersAfterOneThreeFiveAndTenDays) {
    Notification::ResetAfterQuit();
    engine::Engine engine; // the front is a scene singleton
    Notification* front = Notification::Instance();
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->ChannelRegistered());
    front->MakeNotification("old", "old", "old", 5, 9);
    ChallengeController cc;
    cc.TestNotify();
    const auto& list = front->ScheduledNotifications();
    ASSERT_EQ(list.size(), 4u);
    const int64_t delays[] = {86400000, 259200000, 432000000, 864000000};
    int count = std::stoi(LocalizationController::GetStr("NOTIFY_COUNT"));
    std::set<std::string> texts;
    for (int k = 1; k <= count; ++k)
        texts.insert(LocalizationController::GetStr("NOTIFY_" + std::to_string(k)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].notifyID, i + 1);
        EXPECT_EQ(list[i].millisecond, delays[i]);
        EXPECT_EQ(list[i].name, "Veldaro");
        EXPECT_TRUE(texts.count(list[i].label)) << list[i].label;
    }
    front->ClearAllNotifications();
}
