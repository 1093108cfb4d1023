/*
 * Moves the sky's calendar forward in fixed steps and tells listeners which units changed.
 * FixedUpdate turns the step into game hours, lets Reshape bend them if the time curve is in use,
 * and hands them to Advance, which carries days through the real calendar, raises the
 * notifications and stores the new date. Awake finds or adds the sky, and Start samples the curve,
 * so both must run before Reshape has any effect.
 */
#include "environment/SkyTime.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/time/DeviceTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace std::chrono;

struct Stamp {
    year_month_day date;
    double hour;
};

// Repairs a date that does not exist: February 30 becomes February 1, and if that fails too,
// January 1, 2000. The hour is kept.
Stamp read(const SkyDome::DateTime& c) {
    year_month_day d{year(c.Year), month(unsigned(c.Month)), day(unsigned(c.Day))};
    if (!d.ok()) d = year_month_day{year(c.Year), month(unsigned(c.Month)), day(1)};
    if (!d.ok()) d = year_month_day{year(2000), month(1), day(1)};
    return {d, c.Hour};
}

/// The editor curve at t: linear between its keys, held at its end values.
double evaluate(const std::vector<glm::vec2>& keys, double t) {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    // Relies on keys in order of rising x: the first key at or after t ends the segment that holds
    // it.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            const double span = keys[i].x - keys[i - 1].x;
            const double f = span > 0 ? (t - keys[i - 1].x) / span : 1;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    return keys.back().y;
}

/// A piecewise-linear curve through (xs[i], ys[i]) that repeats outside its range.
double repeating(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
    const double x0 = xs.front(), span = xs.back() - x0;
    // Shifts x by whole spans into the range; over hours 0 to 24, 25 becomes 1 and -1 becomes 23.
    if (span > 0) x = x0 + (x - x0) - span * std::floor((x - x0) / span);
    for (std::size_t i = 1; i < xs.size(); ++i)
        if (x <= xs[i]) {
            const double w = xs[i] - xs[i - 1];
            return ys[i - 1] + (ys[i] - ys[i - 1]) * (w > 0 ? (x - xs[i - 1]) / w : 1);
        }
    return ys.back();
}

void notify(const SkyTime::Notification& n) {
    for (const auto& fn : n)
        if (fn) fn();
}

} // namespace

void SkyTime::Start() {
    // After the scene has set the curve.
    prepareCurve();
}

void SkyTime::Awake() {
    m_sky = gameObject().getComponent<SkyDome>();
    if (!m_sky) m_sky = gameObject().addComponent<SkyDome>();
    if (useDeviceTime) {
        const auto now = engine().deviceTime().localNow();
        const auto today = floor<days>(now);
        const year_month_day d{today};
        SkyDome::DateTime& c = m_sky->Cycle;
        c.Year = int(d.year());
        c.Month = int(unsigned(d.month()));
        c.Day = int(unsigned(d.day()));
        // Time since local midnight as a fraction of hours, so 13:30 gives 13.5.
        c.Hour = float(duration<double, std::ratio<3600>>(now - today).count());
    }
}

// Lifts each sample at least 0.01 above the one before, because Reshape reads the curve backwards
// and a flat stretch would have no single answer. Starting at -0.01 lets the first sample be 0.
void SkyTime::prepareCurve() {
    m_samples.clear();
    double previous = -0.01;
    for (int i = 0; i <= 24; ++i) {
        previous = std::max(evaluate(timeCurve, i), previous + 0.01);
        m_samples.push_back(previous);
    }
}

// Finds the even-running hour whose curve value is h, adds d to it and reads the curve there. With
// keys (0,0), (12,6), (24,24), h = 6 lies at 12; a step of 0.5 leads to 12.5, where the curve is
// 6.75, so the sky moves 0.75. Until the curve is sampled, d comes back unchanged.
double SkyTime::Reshape(double h, double d) const {
    if (m_samples.size() != 25) return d;
    static const std::vector<double> hours = [] {
        std::vector<double> h(25);
        for (int i = 0; i <= 24; ++i)
            h[std::size_t(i)] = i;
        return h;
    }();
    const double x = repeating(m_samples, hours, h) + d;
    double moved = repeating(hours, m_samples, x) - h;
    const long long k = static_cast<long long>(x) / 24; // both truncated toward zero
    // Puts back the day lost in wrapping. On a straight curve 23.8 plus 0.7 reaches 24.5 and reads
    // as 0.5, a move of -23.3; adding 24 gives 0.7.
    if (x >= 24) moved += 24.0 * double(k);
    if (x < 0) moved += 24.0 * double(k) - 24;
    return moved;
}

void SkyTime::OnEnable() {
    m_dayHandler = true;
}

void SkyTime::OnDisable() {
    // Stops only the day count: a direct call to Advance still moves time and raises the
    // notifications.
    m_dayHandler = false;
}

void SkyTime::FixedUpdate() {
    if (services && services->InMenu()) return;
    // A day of 30 minutes runs 48 times as fast as real time, about 0.0133 game hours a second.
    const double gameHoursPerSecond = (1440.0 / dayLengthInMinutes) / 3600.0;
    double d = engine().time().fixedDeltaTime() * gameHoursPerSecond;
    if (useTimeCurve && m_sky) d = Reshape(m_sky->Cycle.Hour, d);
    Advance(d);
}

void SkyTime::Advance(double hours) {
    SkyDome* sky = m_sky.get();
    // Written as a negated test so that NaN is turned away along with zero and negative steps.
    if (!sky || !(hours > 0)) return;
    const Stamp old = read(sky->Cycle);
    double hour = old.hour + hours;
    // From 23.5, a step of 25 hours makes 48.5: two whole days and hour 0.5.
    const auto wholeDays = static_cast<long long>(std::floor(hour / 24));
    hour -= 24.0 * double(wholeDays);
    const year_month_day date{sys_days(old.date) + days(wholeDays)};

    // Each flag includes the larger one, so a step of exactly 24 hours still counts as a new hour
    // and minute. A step over several days raises each notification once.
    const bool newYear = date.year() > old.date.year();
    const bool newMonth = newYear || date.month() != old.date.month();
    const bool newDay = newMonth || date.day() != old.date.day();
    const bool newHour = newDay || int(hour) != int(old.hour);
    const bool newMinute = newHour || int(hour * 60) != int(old.hour * 60);

    if (newYear) notify(OnYear);
    if (newMonth) notify(OnMonth);
    if (newDay) {
        notify(OnDay);
        if (m_dayHandler) OnDayChanged();
    }
    if (newHour) notify(OnHour);
    if (newMinute) notify(OnMinute);
    // Stored last, so a listener that changes Cycle itself has its change overwritten here.
    sky->Cycle = {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), float(hour)};
}

void SkyTime::OnDayChanged() {
    if (!services) return;
    const int days = services->AddDay();
    // Holds at counts 1, 5, 10, 15 and so on.
    if (days % 5 == 0 || days == 1) {
        services->FirstLaunchComplete();
        services->ShowShare();
    }
}
