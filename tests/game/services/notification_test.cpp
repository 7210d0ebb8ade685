/*
 * Drives the reminder list from plain scheduling through to surviving a restart. MakeNotification
 * adds an entry, ScheduledNotifications exposes the list, and UseFolder ties it to a file and
 * takes the current time in milliseconds, which decides what is already due. A restart is played
 * by letting one Notification go out of scope and pointing a new one at the same folder. The
 * challenge test instead goes through the scene's shared Notification, so an engine has to exist
 * before Instance is asked for.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/challenge/ChallengeController.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

TEST(Notification, SameIdReplacesAndClearRemoves) {
    Notification n;
    n.MakeNotification("Veldaro", "Veldaro", "a", 10, 1);
    n.MakeNotification("Veldaro", "Veldaro", "b", 20, 2);
    n.MakeNotification("Veldaro", "Veldaro", "c", 30, 1);
    ASSERT_EQ(n.ScheduledNotifications().size(), 2u);
    // Replacing moves the entry to the end: ids 1, 2, 1 leave id 2 "b" at index 0 and id 1 "c" at
    // index 1.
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
    // A leftover under an id outside 1 to 4. TestNotify has to drop it, or the list below would
    // hold five entries.
    front->MakeNotification("old", "old", "old", 5, 9);
    ChallengeController cc;
    cc.TestNotify();
    const auto& list = front->ScheduledNotifications();
    ASSERT_EQ(list.size(), 4u);
    // One day is 86400000 ms; the others are 3, 5 and 10 times that.
    const int64_t delays[] = {86400000, 259200000, 432000000, 864000000};
    int count = std::stoi(LocalizationController::GetStr("NOTIFY_COUNT"));
    // The label may be any of the NOTIFY_ texts, so the test asks for membership and not for a
    // particular string.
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

TEST(Notification, RemindersKeptInTheDataFolderOutliveARestartUntilDue) {
    TempFolder dir;
    const int64_t now = 1'700'000'000'000;
    {
        Notification n;
        n.UseFolder(dir.path(), now);
        n.MakeNotification("Veldaro", "Veldaro", "come back", 86400000, 1);
        n.MakeNotification("Veldaro", "Veldaro", "the golem waits", 259200000, 2);
        n.MakeNotification("Veldaro", "Veldaro", "again", 86400000, 1); // replaces id 1
    }
    ASSERT_TRUE(std::filesystem::exists(dir.path() / Notification::kFileName));
    {
        Notification restarted;
        // The given time is a fixed point in the past, so both reminders still lie ahead and none
        // counts as delivered.
        restarted.UseFolder(dir.path(), now + 1000);
        const auto& list = restarted.ScheduledNotifications();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].notifyID, 2);
        EXPECT_EQ(list[1].notifyID, 1);
        EXPECT_EQ(list[1].label, "again");
        EXPECT_EQ(restarted.DeliveredAtStart(), 0);
        const int64_t due = list[1].dueMs;
        // The due time comes from the real clock at scheduling, not from the time given to
        // UseFolder; the 60000 ms are slack for a slow run.
        EXPECT_GE(due, Notification::NowMs() - 60000 + 86400000) << "due a day after it was scheduled";
    }
    {
        // Four days on: the one-day reminder came due while the game was closed.
        Notification later;
        // Two days past the real clock falls between the one-day and the three-day due times, so
        // exactly one reminder is delivered.
        later.UseFolder(dir.path(), Notification::NowMs() + 2 * 86400000LL);
        EXPECT_EQ(later.DeliveredAtStart(), 1);
        ASSERT_EQ(later.ScheduledNotifications().size(), 1u);
        EXPECT_EQ(later.ScheduledNotifications()[0].notifyID, 2);
    }
    Notification again;
    // With the clock set back, id 1 would be pending again if it were still in the file; a single
    // entry shows that the previous load wrote the list back without it.
    again.UseFolder(dir.path(), now);
    EXPECT_EQ(again.ScheduledNotifications().size(), 1u) << "a shown reminder is not shown twice";
}

TEST(Notification, ADamagedListIsReportedAndReadAsFarAsItGoes) {
    TempFolder dir;
    engine::Log::SetEcho(false);
    struct Case {
        const char* text;
        std::size_t kept;
    } cases[] = {
        {"{not json", 0},
        {R"({"notifications": 3})", 0},
        {R"({"notifications": [{"id": 4, "due": 99999999999999, "label": "ok"}, {"id": "x"}]})", 1},
    };
    for (const auto& c : cases) {
        // The temporary stream truncates the file left by the previous case and closes at the end
        // of the statement, so UseFolder reads the complete text.
        std::ofstream(dir.path() / Notification::kFileName) << c.text;
        engine::Log::Clear();
        Notification n;
        // Time zero keeps every due time in the future, so an entry can go missing only through
        // damage.
        n.UseFolder(dir.path(), 0);
        EXPECT_EQ(n.ScheduledNotifications().size(), c.kept) << c.text;
        EXPECT_EQ(engine::Log::WarningCount(), 1u) << c.text;
        // Id 1 does not clash with the kept id 4, so the reread list grows by one in the third
        // case too.
        n.MakeNotification("Veldaro", "Veldaro", "fresh", 1000, 1);
        Notification reread;
        reread.UseFolder(dir.path(), 0);
        EXPECT_EQ(reread.ScheduledNotifications().size(), c.kept + 1) << "the list is whole again";
    }
    engine::Log::SetEcho(true);
}
