/*
 * Tests reminders that are kept in a schedule file and shown once they are due. Each start builds
 * a new service on the same file, as a restart of the game would, so the file alone carries the
 * schedule over. The clock is a field in seconds that tests move by hand, and shown messages go
 * into a list. Init delivers what fell due in the meantime and sets the next reminder, while
 * DeliverDue serves a running game.
 */
#include "services/DesktopNotifications.h"

#include "core/Localization.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Notifications : ::testing::Test {
    engine::testing::Harness h;
    std::filesystem::path file = h->dataFolder().root() / "data" / "notifications.xml";
    std::int64_t now = 1'700'000'000;
    std::vector<std::string> shown;
    // The callbacks capture the fixture, so services already started see a change of now, and all
    // of them add to the same list.
    std::unique_ptr<DesktopNotifications> start() {
        return std::make_unique<DesktopNotifications>(file, [this] { return now; },
                                                      [this](const std::string& t, const std::string& m) {
                                                          shown.push_back(t + ": " + m);
                                                          return true;
                                                      });
    }
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }
};

// The first start sets a reminder for 1700086400. The second, an hour later, must replace it with
// one for 1700090000 and not add another.
TEST_F(Notifications, TwoStartsWithinADayLeaveOneReminderDueADayAfterTheLaterStart) {
    start()->Init();
    now += 3600;
    auto second = start();
    second->Init();
    ASSERT_EQ(second->pending().size(), 1u);
    const LocalNotification& r = second->pending()[0];
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.due, now + 86400);
    EXPECT_EQ(r.title, Localization::GetText("#DinoPushHeader"));
    EXPECT_EQ(r.text, Localization::GetText("#DinoPushTextDinner"));
    EXPECT_TRUE(shown.empty());
    // The schedule outlives the game: a third start reads it back.
    EXPECT_EQ(start()->pending().size(), 1u);
}

TEST_F(Notifications, AReminderDueWhileTheGameWasClosedIsShownAtTheNextStartAndThenReplaced) {
    start()->Init();
    now += 2 * 86400;
    auto later = start();
    // The old reminder is a day late here. Init has to show it before setting the new one, which
    // would otherwise take its place unseen.
    later->Init();
    EXPECT_EQ(shown, std::vector<std::string>{Localization::GetText("#DinoPushHeader") + ": " +
                                              Localization::GetText("#DinoPushTextDinner")});
    ASSERT_EQ(later->pending().size(), 1u);
    EXPECT_EQ(later->pending()[0].due, now + 86400);
}

TEST_F(Notifications, ANotificationDueWhileTheGameRunsIsShownOnceAndARepeatingOneMovesOn) {
    auto n = start();
    n->ScheduleLocalNotification(4, "Test Title", "Test message", 10, 0);
    n->ScheduleLocalNotification(5, "Every", "hour", 60, 3600);
    now += 9;
    n->DeliverDue();
    EXPECT_TRUE(shown.empty());
    // At exactly 10 seconds the message counts as due. The second DeliverDue must find it gone.
    now += 1;
    n->DeliverDue();
    n->DeliverDue();
    EXPECT_EQ(shown, std::vector<std::string>{"Test Title: Test message"});
    // Counted from scheduling, the clock now stands at 10810. The repeating one was first due at
    // 60; in steps of 3600 its next time is 10860, inside the bounds checked below.
    now += 3 * 3600;
    n->DeliverDue();
    EXPECT_EQ(shown.back(), "Every: hour");
    ASSERT_EQ(n->pending().size(), 1u);
    EXPECT_GT(n->pending()[0].due, now);
    EXPECT_LE(n->pending()[0].due, now + 3600);
}

TEST_F(Notifications, AnUnreadableOrOversizedScheduleFileStartsAfreshWithoutLosingTheNewReminder) {
    std::filesystem::create_directories(file.parent_path());
    for (std::string bad : {std::string("<local_notifications><notification id=\"x\"/>"),
                            std::string("<!DOCTYPE a [<!ENTITY e \"e\">]><local_notifications/>"),
                            std::string(DesktopNotifications::kMaxFileBytes + 1, ' ')}) {
        // Written before start, because the service reads the schedule when it is constructed.
        ASSERT_TRUE(engine::writeFileAtomic(file, bad));
        auto n = start();
        EXPECT_TRUE(n->pending().empty());
        n->Init();
        EXPECT_EQ(n->pending().size(), 1u);
    }
}

} // namespace
