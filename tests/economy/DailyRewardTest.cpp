/*
 * Drives the daily login reward through a scripted network clock. A test moves the clock with
 * Cycle::offered, which runs Check, and then takes the offered day with Collect. The next due time
 * and the day are kept in the settings, so a test can also write them directly and see how the
 * cycle copes. The first check merely starts the wait: day 1 comes an hour later, and later days
 * follow 24 hours after the previous collection.
 */
#include "EconomyFixture.h"

#include "core/PlayerPrefsX.h"
#include "economy/DailyReward.h"
#include "items/Balance.h"

#include "engine/settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

/// The login cycle on a scripted network clock; none means the clock has no network time.
struct Cycle {
    std::optional<std::int64_t> at = 0; // seconds after the first check
    DailyRewardCollection table = *DailyRewardCollection::LoadFromTextAsset("data/daily_rewards");
    // The lambda reads at through this, so moving the clock means changing that field, and the
    // struct must stay where it was built.
    DailyRewardCycle cycle{[this]() -> std::optional<DateTime> {
        if (!at) return std::nullopt;
        return DateTime::fromParts(2026, 6, 1).addSeconds(double(*at));
    }};
    /// The day offered at the time, 0 for none.
    int offered(std::int64_t seconds) {
        at = seconds;
        const auto offer = cycle.Check(table);
        return offer ? offer->day : 0;
    }
};

constexpr std::int64_t kHour = 3600, kDay = 86400;

TEST(DailyReward, TheTableHasSevenDays) {
    EconomyEnv env;
    Cycle c;
    ASSERT_EQ(c.table.Templates.size(), 7u);
    EXPECT_EQ(c.table.Templates[0].amount, 50);
    EXPECT_EQ(c.table.Templates[3].currency, Currency::CRYSTAL_EGG);
    EXPECT_EQ(c.table.Templates[6].amount, 15);
}

// An offer left alone stays due, as day 2 does a minute later. The wait runs from the collection,
// not from the moment the day fell due: day 2 is taken at 25 h + 60 s, so day 3 is due at 49 h +
// 60 s. Coming back 48 hours after a collection loses the streak and offers day 1.
TEST(DailyReward, TheCycleRunsOnNetworkTimeAndADayCountsOnlyWhenCollected) {
    EconomyEnv env;
    Balance::golds(0);
    Balance::crystalEgg(0);
    Cycle c;
    struct Step {
        const char* what;
        std::int64_t at;
        int offered;  // 0: nothing
        bool collect; // collect what is offered
    } steps[] = {
        {"first check ever: nothing, day 1 comes in an hour", 0, 0, false},
        {"59 min", 59 * 60, 0, false},
        {"an hour later: day 1", kHour, 1, true},
        {"23 h after collecting", kHour + 23 * kHour, 0, false},
        {"24 h after: day 2, left uncollected", kHour + kDay, 2, false},
        {"the window closed: day 2 is still due", kHour + kDay + 60, 2, true},
        {"day 3", kHour + 2 * kDay + 60, 3, true},
        {"48 h later: a day was missed, day 1 again", kHour + 4 * kDay + 60, 1, true},
    };
    float gold = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(c.offered(s.at), s.offered);
        if (!s.collect) continue;
        // Copied first, because Collect uses the offer up; a second Collect returns nothing and
        // leaves the balance alone.
        const auto reward = c.cycle.Offered()->reward;
        EXPECT_EQ(c.cycle.Collect(), s.offered);
        if (reward.currency == Currency::GOLD) gold += float(reward.amount);
        EXPECT_EQ(Balance::golds(), gold);
        EXPECT_FALSE(c.cycle.Collect()) << "collected once";
    }
    // The stored day is the one to come: day 1 was collected last, so it is 2.
    EXPECT_EQ(DailyRewardCycle::RewardDay(), 2);
}

TEST(DailyReward, DaySevenWrapsToDayOne) {
    EconomyEnv env;
    Balance::crystalEgg(0);
    Cycle c;
    c.offered(0);
    std::int64_t t = kHour;
    // Steps exactly one day per collection, which is the earliest moment the next day is due.
    // After day 7 the time stands a day further on, where day 1 must be offered.
    for (int day = 1; day <= 7; ++day, t += kDay) {
        ASSERT_EQ(c.offered(t), day);
        ASSERT_EQ(c.cycle.Collect(), day);
    }
    // The sum of the week's crystal egg rewards.
    EXPECT_EQ(Balance::crystalEgg(), 20);
    EXPECT_EQ(c.offered(t), 1);
}

// A day outside 1 to 7 falls back to day 1 once its due time has passed. A due time ten years
// ahead can't come from a one-day wait, so it counts as already due and day 4 is offered at once;
// 10 seconds ahead is believable and still has to be waited for.
TEST(DailyReward, NothingWithoutNetworkTimeAndBrokenStoredValuesStartAFreshCycle) {
    EconomyEnv env;
    Cycle c;
    c.at.reset();
    EXPECT_FALSE(c.cycle.Check(c.table));
    EXPECT_EQ(DailyRewardCycle::RewardDay(), 0) << "nothing was stored";
    struct Case {
        const char* what;
        int day;
        std::int64_t due; // seconds after the check
        int offered;
    } cases[] = {
        {"a day beyond the week", 42, -10, 1},
        {"a negative day", -3, -10, 1},
        {"a due time years ahead", 4, 10 * 365 * kDay, 4},
        {"a sound state", 4, 10, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The same moment that offered(0) sets on the clock, so a due offset of -10 lies just in
        // the past.
        const std::int64_t now = DailyRewardCycle::SecondsSince1900(DateTime::fromParts(2026, 6, 1));
        env.h->settings().setInt("RewardTime", k.day);
        PlayerPrefsX::SetLong("NextPushTime", now + k.due);
        EXPECT_EQ(c.offered(0), k.offered);
    }
}

} // namespace
