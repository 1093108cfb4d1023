/*
 * Tests the game's clock, which moves the sky's date and hour and announces what changed. Time
 * reaches it in two ways: Advance takes a number of hours directly, while fixed steps turn real
 * seconds into game time, which a curve can reshape. The fixture listens to the five lists of
 * callbacks and writes their names down in the order they fire. The day count, the menu state and
 * the share prompt go through a services object, replaced here by a fake that records the calls.
 */
#include "environment/SkyTime.h"

#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <tuple>

#include <memory>
#include <string>
#include <vector>

namespace {

// AddDay returns the new total, as the clock decides on the share prompt from it. ShowShare notes
// the total at that moment, so the list shows on which days the prompt came.
struct FakeDays final : SkyTime::Services {
    bool InMenu() override { return inMenu; }
    int AddDay() override { return ++days; }
    void FirstLaunchComplete() override { ++completes; }
    void ShowShare() override { shares.push_back(days); }
    bool inMenu = false;
    int days = 0;
    int completes = 0;
    std::vector<int> shares;
};

class SkyTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = h->createObject("Sky")->addComponent<SkyTime>();
        clock->services = days;
        // Each callback keeps its own copy of its unit's name and adds it to one common list, so
        // the order between different units can be checked as well.
        for (auto [list, name] : {std::pair{&clock->OnYear, "year"},
                                  {&clock->OnMonth, "month"},
                                  {&clock->OnDay, "day"},
                                  {&clock->OnHour, "hour"},
                                  {&clock->OnMinute, "minute"}})
            list->push_back([this, name = std::string(name)] { raised.push_back(name); });
    }
    void at(int y, int m, int d, float hour) { clock->sky()->Cycle = {y, m, d, hour}; }

    engine::testing::Harness h;
    std::shared_ptr<FakeDays> days = std::make_shared<FakeDays>();
    SkyTime* clock = nullptr;
    std::vector<std::string> raised;
};

TEST_F(SkyTimeTest, EachChangedUnitIsRaisedFromTheLargestDown) {
    using V = std::vector<std::string>;
    struct Case {
        int y, m, d;
        float hour;
        double advance;
        V expected;
        SkyDome::DateTime after;
    };
    // A change in a larger unit raises the smaller ones too: 12:30 to 13:30 raises minute although
    // it reads 30 both times. The first case moves only 3.6 game seconds and stays in the same
    // minute, so nothing is raised.
    const std::vector<Case> cases = {
        {2000, 1, 1, 12.0f, 0.001, {}, {2000, 1, 1, 12.001f}},
        {2000, 1, 1, 12.5f, 0.02, {"minute"}, {2000, 1, 1, 12.52f}},
        {2000, 1, 1, 12.5f, 1.0, {"hour", "minute"}, {2000, 1, 1, 13.5f}},
        {2000, 1, 31, 23.5f, 1.0, {"month", "day", "hour", "minute"}, {2000, 2, 1, 0.5f}},
        {2000, 2, 28, 23.5f, 1.0, {"day", "hour", "minute"}, {2000, 2, 29, 0.5f}}, // a leap year
        {1999, 12, 31, 23.5f, 1.0, {"year", "month", "day", "hour", "minute"}, {2000, 1, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        // Advance compares with the date written here, not with the case before. The leap year
        // case shows it: it ends at 0:30 like its predecessor and still raises the hour.
        at(c.y, c.m, c.d, c.hour);
        raised.clear();
        clock->Advance(c.advance);
        EXPECT_EQ(raised, c.expected) << c.y << "-" << c.m << "-" << c.d << " " << c.hour;
        const SkyDome::DateTime& now = clock->sky()->Cycle;
        EXPECT_EQ(std::tie(now.Year, now.Month, now.Day), std::tie(c.after.Year, c.after.Month, c.after.Day));
        EXPECT_NEAR(now.Hour, c.after.Hour, 1e-3);
    }
}

TEST_F(SkyTimeTest, NewDaysCountAndDayOneAndEveryFifthBringTheSharePrompt) {
    // The clock starts at noon, so each 24 hours cross midnight exactly once.
    for (int day = 1; day <= 10; ++day) {
        clock->Advance(24);
        EXPECT_EQ(days->days, day);
    }
    EXPECT_EQ(days->shares, (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(days->completes, 3);
    clock->Advance(11.5); // from noon, not yet midnight
    EXPECT_EQ(days->days, 10);

    clock->gameObject().setActive(false); // a switched-off clock counts no days
    clock->Advance(24);
    EXPECT_EQ(days->days, 10);
}

TEST_F(SkyTimeTest, ADayLastsThirtyMinutesOfFixedStepsAndTheMenuHoldsTheClock) {
    at(2000, 1, 1, 6);
    h.runScaledSeconds(75);
    // A day of 1800 s gives 86400 / 1800 = 48 game seconds per second, so 75 seconds make 3600,
    // one hour.
    EXPECT_NEAR(clock->sky()->Cycle.Hour, 7.0f, 0.02f) << "48 game seconds per second";
    days->inMenu = true;
    h.runScaledSeconds(75);
    EXPECT_NEAR(clock->sky()->Cycle.Hour, 7.0f, 0.02f);
    days->inMenu = false;
    h.runScaledSeconds(75);
    // Time spent in the menu is not made up for, so the hour is 8 and not 9.
    EXPECT_NEAR(clock->sky()->Cycle.Hour, 8.0f, 0.03f) << "and it goes on without a jump";
}

} // namespace

TEST(SkyTimeCurve, aCurveReshapesHowFastTheHoursPassAndWrapsAtMidnight) {
    engine::testing::Harness h;
    auto* straight = h->createObject("Sky")->addComponent<SkyTime>();
    auto* shaped = h->createObject("Shaped sky")->addComponent<SkyTime>();
    // The morning's hours 0..12 shown as 0..6, the afternoon's 12..24 as 6..24.
    shaped->timeCurve = {{0, 0}, {12, 6}, {24, 24}};
    shaped->useTimeCurve = true;
    h.step();
    struct Case {
        SkyTime* clock;
        double hour, step, moved;
    };
    // The curve's slope is 6/12 = 0.5 before noon and 18/12 = 1.5 after it, so a step of 0.1
    // becomes 0.05 or 0.15. A step through midnight must come out as 0.1, not as a jump back of
    // 23.9 hours.
    const Case cases[] = {
        {straight, 5, 0.1, 0.1},     {straight, 23.95, 0.1, 0.1}, // through midnight
        {shaped, 3, 0.1, 0.05},                                   // slow in the morning
        {shaped, 18, 0.1, 0.15},                                  // fast in the afternoon
        {shaped, 23.97, 0.02, 0.03},                              // on into the next day
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.clock->Reshape(c.hour, c.step), c.moved, 1e-6) << c.hour;

    shaped->sky()->Cycle.Hour = 3;
    h->time().setTimeScale(1);
    // Calling the method directly fixes the number of steps at 50, however the harness would
    // divide its frames.
    for (int i = 0; i < 50; ++i)
        shaped->FixedUpdate(); // a second of fixed steps: 48 game seconds, halved
    EXPECT_NEAR(shaped->sky()->Cycle.Hour, 3 + 48.0 / 3600 / 2, 1e-5);
}
