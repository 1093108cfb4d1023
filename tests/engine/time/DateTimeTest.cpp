/*
 * Checks a date type that counts ticks from the first day of year 1: building from parts,
 * formatting, refusing impossible dates and doing arithmetic. Expected values are fixed calendar
 * facts, so an error in leap years or month lengths shows at once.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::DateTimeKind;

TEST(DateTime, knownDatesHaveTheirTicks) {
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1).ticks, DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::fromParts(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::fromParts(1900, 1, 1).ticks, 599'266'080'000'000'000);
    // The seconds are 44,847 whole days plus 77,616 s, which is 21:33:36; the 500 ms give the
    // fraction.
    DateTime d = DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).addTicks(
        3'874'858'416LL * DateTime::kTicksPerSecond + 500 * DateTime::kTicksPerMillisecond);
    EXPECT_EQ(d.toIsoString(), "2022-10-15T21:33:36.5000000");
    EXPECT_EQ(d.dayOfWeek(), 6); // a Saturday
    EXPECT_EQ(DateTime::fromParts(2024, 12, 31).dayOfYear(), 366);
}

TEST(DateTime, invalidPartsAreRefused) {
    DateTime out;
    // 2023 is not a leap year, while 2024 below is, so only the year decides between these two.
    EXPECT_FALSE(DateTime::fromParts(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_TRUE(DateTime::fromParts(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_FALSE(DateTime::fromParts(0, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_FALSE(DateTime::fromParts(2024, 13, 1, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_FALSE(DateTime::fromParts(2024, 1, 1, 24, 0, 0, 0, DateTimeKind::Utc, out));
}

TEST(DateTime, arithmeticClampsAndRoundTripsTheSystemClock) {
    DateTime max{DateTime::kMaxTicks};
    // Results beyond either end stop at the limit instead of wrapping round.
    EXPECT_EQ(max.addSeconds(10).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(DateTime{}.addSeconds(-10).ticks, 0);
    DateTime a = DateTime::fromParts(2026, 12, 27, 13, 0, 0);
    EXPECT_DOUBLE_EQ(a.addSeconds(10.6).secondsSince(a), 10.6);
    EXPECT_EQ(DateTime::fromSystem(a.toSystem()).ticks, a.ticks);
    // December 27 plus five days crosses both the month and the year.
    EXPECT_EQ(a.addDays(5).day(), 1);
    EXPECT_EQ(a.addDays(5).year(), 2027);
}
