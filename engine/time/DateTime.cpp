/*
 * Converts between tick counts, calendar fields and system time. The two civil-date functions do
 * the calendar arithmetic in days from 1970, and the DateTime methods shift those by
 * kUnixEpochTicks. Arithmetic passes through addTicks, which clamps to the supported range and
 * keeps the kind.
 */
#include "engine/time/DateTime.h"

#include <cstdio>

namespace engine {

// Civil-date arithmetic after the well-known era/day-of-era method.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // era 4, year-of-era 369, day-of-year 306, so doe is 135080 and 584388 + 135080 - 719468 gives
    // 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, unsigned& month, unsigned& day) {
    z += 719468;
    // Plain division rounds toward zero; the offset makes negative day counts round down to the
    // right era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so day-of-year 306 gives 10, which is January, and the year
    // below goes up by one.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = int(y + (month <= 2));
}

static bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int ms, DateTimeKind kind,
                         DateTime& out) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must pass before it indexes kDays. On failure out is left untouched.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || ms < 0 || ms > 999)
        return false;
    int dim = kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    if (day > dim)
        return false;
    std::int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
    out.ticks = kUnixEpochTicks + days * kTicksPerDay + (std::int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond +
                std::int64_t(ms) * kTicksPerMillisecond;
    out.kind = kind;
    return true;
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int ms,
                             DateTimeKind kind) {
    DateTime out;
    // The result is ignored: bad parts give the default value, ticks 0 with kind Unspecified.
    fromParts(year, month, day, hour, minute, second, ms, kind, out);
    return out;
}

DateTime DateTime::fromSystem(std::chrono::system_clock::time_point t, DateTimeKind kind) {
    // Anything finer than a microsecond is dropped; one microsecond is 10 ticks.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return DateTime{kUnixEpochTicks, kind}.addTicks(us * 10);
}

std::chrono::system_clock::time_point DateTime::toSystem() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds((ticks - kUnixEpochTicks) / 10)));
}

int DateTime::year() const {
    int y;
    unsigned m, d;
    // Rounds the day down for dates before 1970: one tick before the epoch has quotient 0 and
    // remainder -1, giving day -1, 1969-12-31.
    civilFromDays((ticks - kUnixEpochTicks) / kTicksPerDay - ((ticks - kUnixEpochTicks) % kTicksPerDay < 0), y, m, d);
    return y;
}

int DateTime::month() const {
    int y;
    unsigned m, d;
    civilFromDays((ticks - kUnixEpochTicks) / kTicksPerDay - ((ticks - kUnixEpochTicks) % kTicksPerDay < 0), y, m, d);
    return int(m);
}

int DateTime::day() const {
    int y;
    unsigned m, d;
    civilFromDays((ticks - kUnixEpochTicks) / kTicksPerDay - ((ticks - kUnixEpochTicks) % kTicksPerDay < 0), y, m, d);
    return int(d);
}

int DateTime::dayOfYear() const {
    int y = year();
    // Subtracts whole days since 0001-01-01, so 1 February gives 31 + 1 = 32.
    return int((ticks / kTicksPerDay) - (fromParts(y, 1, 1).ticks / kTicksPerDay)) + 1;
}

DateTime DateTime::addTicks(std::int64_t delta) const {
    std::int64_t t = ticks;
    // Compared by subtraction, since t + delta could overflow before the check.
    if (delta > 0 && t > kMaxTicks - delta)
        t = kMaxTicks;
    else if (delta < 0 && t < -delta)
        t = 0;
    else
        t += delta;
    return {t, kind};
}

DateTime DateTime::addSeconds(double seconds) const {
    double d = seconds * double(kTicksPerSecond);
    // Tested as doubles first, because converting one beyond the integer's range is undefined.
    if (d > double(kMaxTicks))
        return {kMaxTicks, kind};
    if (d < -double(kMaxTicks))
        return {0, kind};
    // Whole milliseconds, as the game's clocks count them.
    std::int64_t ms = std::int64_t(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
    // Halves round away from zero: 0.0006 s becomes 1 ms, or 10,000 ticks, while 0.0004 s adds
    // nothing.
    return addTicks(ms * kTicksPerMillisecond);
}

std::string DateTime::toIsoString() const {
    char buf[40];
    // The fraction is padded to seven digits: 5 ms is 50,000 ticks and prints as 0050000.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", year(), month(), day(), hour(), minute(),
                  second(), (long long)(ticks % kTicksPerSecond));
    return buf;
}

} // namespace engine
