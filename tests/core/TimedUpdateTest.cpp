/*
 * Steps TimedUpdate by hand, passing a scaled and a real step to each poll, and checks on which
 * polls its callback runs. A table of schedules covers the update modes, with a scaled step of
 * zero playing the part of a pause. The remaining tests cover reset, stop, shifting the next call
 * and creating the timer on first use inside an optional.
 */
#include "core/TimedUpdate.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Mode = TimedUpdate::UpdateMode;

struct Schedule {
    const char* name;
    Mode mode;
    float interval;
    float timeScale;
    std::vector<int> firingPolls; // 1-based polls of 0.3 s that call back, out of 12
};

class TimedUpdateSchedule : public ::testing::TestWithParam<Schedule> {};

TEST_P(TimedUpdateSchedule, CallsBackOnTheExpectedPolls) {
    const Schedule& s = GetParam();
    std::vector<int> fired;
    int poll = 0;
    // The lambda holds poll by reference, so each firing records the poll the loop has reached at
    // that moment.
    TimedUpdate timer(s.interval, [&] { fired.push_back(poll); });
    timer.SetUpdateMode(s.mode);
    for (poll = 1; poll <= 12; ++poll)
        timer.Update(0.3f * s.timeScale, 0.3f);
    EXPECT_EQ(fired, s.firingPolls);
}

const std::vector<int> kEveryPoll{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

INSTANTIATE_TEST_SUITE_P(
    Schedules, TimedUpdateSchedule,
    ::testing::Values(
        // 1 s in 0.3 s steps: back at 1.2, 2.4 and 3.6 s, the 0.2 s overshoot dropped each time.
        Schedule{"ScaledOvershootDropped", Mode::USING_TIMER_LIMIT, 1.f, 1.f, {4, 8, 12}},
        Schedule{"ScaledStandsStillWhilePaused", Mode::USING_TIMER_LIMIT, 1.f, 0.f, {}},
        Schedule{"UnscaledRunsWhilePaused", Mode::USING_TIMER_LIMIT_UNSCALE, 1.f, 0.f, {4, 8, 12}},
        Schedule{"ZeroIntervalScaledPaused", Mode::USING_TIMER_LIMIT, 0.f, 0.f, kEveryPoll},
        Schedule{"ZeroIntervalUnscaled", Mode::USING_TIMER_LIMIT_UNSCALE, 0.f, 1.f, kEveryPoll},
        Schedule{"RealtimeIgnoresTheInterval", Mode::REALTIME, 5.f, 0.f, kEveryPoll}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimedUpdateTest, ResetCallsBackAtOnceAndStopEndsTheTimerForGood) {
    int calls = 0;
    TimedUpdate timer(10.f, [&] { ++calls; });
    timer.ResetTimerAndUpdate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer.timer, 0.f);
    timer.Stop();
    // After Stop, neither a reset nor a step of ten times the interval may raise the count.
    timer.ResetTimerAndUpdate();
    timer.Update(100.f, 100.f);
    EXPECT_EQ(calls, 1);
}

TEST(TimedUpdateTest, DelayAndSpeedupShiftTheNextCallBack) {
    int calls = 0;
    TimedUpdate timer(1.f, [&] { ++calls; });
    // A delay of 0.5 s leaves the 1 s step half a second short. Speeding up by 0.6 s covers that
    // gap, so even a step of zero then calls back.
    timer.DelayBy(0.5f);
    timer.Update(1.f, 1.f);
    EXPECT_EQ(calls, 0);
    timer.SpeedupBy(0.6f);
    timer.Update(0.f, 0.f);
    EXPECT_EQ(calls, 1);
}

TEST(TimedUpdateTest, CreateAndUpdateMakesTheTimerOnceAndPollsUnlessStartDelayed) {
    std::optional<TimedUpdate> field;
    int calls = 0;
    TimedUpdate& made = TimedUpdate::CreateAndUpdate(
        field, 0.f, [&] { ++calls; }, true);
    // With the last argument true, the first call fills the optional without polling. The second
    // call finds it filled, ignores its own interval and callback, and polls the kept zero
    // interval, which gives 1 and not 100.
    EXPECT_EQ(calls, 0);
    TimedUpdate& again = TimedUpdate::CreateAndUpdate(
        field, 5.f, [&] { calls += 100; }, false);
    EXPECT_EQ(&made, &again);
    EXPECT_EQ(calls, 1); // the first callback and interval are kept

    std::optional<TimedUpdate> selfField;
    TimedUpdate* seen = nullptr;
    // A callback may also take the timer. It must receive the object stored in the optional, not a
    // temporary.
    TimedUpdate::CreateAndUpdate(selfField, 0.f, [&](TimedUpdate& t) { seen = &t; });
    EXPECT_EQ(seen, &*selfField);
}

} // namespace
