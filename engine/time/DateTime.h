#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar date and time as the game's files and rules count it: 100-nanosecond ticks from
/// 0001-01-01 00:00:00 in the proleptic Gregorian calendar, with a kind saying whether it is UTC,
/// local time or unspecified. Dates compare by their ticks alone, whatever their kind.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// Ticks at 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    /// None when a field is out of range.
    static bool fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                          DateTimeKind kind, DateTime& out);
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime fromSystem(std::chrono::system_clock::time_point t, DateTimeKind kind = DateTimeKind::Utc);
    std::chrono::system_clock::time_point toSystem() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int((ticks / (3600 * kTicksPerSecond)) % 24); }
    int minute() const { return int((ticks / (60 * kTicksPerSecond)) % 60); }
    int second() const { return int((ticks / kTicksPerSecond) % 60); }
    int millisecond() const { return int((ticks / kTicksPerMillisecond) % 1000); }
    /// 0 = Sunday ... 6 = Saturday.
    int dayOfWeek() const { return int((ticks / kTicksPerDay + 1) % 7); }
    int dayOfYear() const;
    DateTime date() const { return {ticks - ticks % kTicksPerDay, kind}; }

    /// Clamped to the representable range.
    DateTime addTicks(std::int64_t delta) const;
    DateTime addSeconds(double seconds) const;
    DateTime addDays(double days) const { return addSeconds(days * 86400.0); }
    double secondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / double(kTicksPerSecond); }

    /// "yyyy-MM-ddTHH:mm:ss.fffffff" with no zone suffix.
    std::string toIsoString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

/// Days from 1970-01-01 for a civil date, and back.
std::int64_t daysFromCivil(int year, unsigned month, unsigned day);
void civilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day);

} // namespace engine
