#include "environment/SkyTime.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/time/DeviceTime.h"

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

struct Stamp {
    year_month_day date;
    double hour;
};

Stamp read(const SkyDome::DateTime& c) {
    year_month_day d{year(c.Year), month(unsigned(c.Month)), day(unsigned(c.Day))};
    if (!d.ok()) d = year_month_day{year(c.Year), month(unsigned(c.Month)), day(1)};
    if (!d.ok()) d = year_month_day{year(2000), month(1), day(1)};
    return {d, c.Hour};
}

void notify(const SkyTime::Notification& n) {
    for (const auto& fn : n)
        if (fn) fn();
}

} // namespace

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
        c.Hour = float(duration<double, std::ratio<3600>>(now - today).count());
    }
}

void SkyTime::OnEnable() {
    m_dayHandler = true;
}

void SkyTime::OnDisable() {
    m_dayHandler = false;
}

void SkyTime::FixedUpdate() {
    if (services && services->InMenu()) return;
    const double gameHoursPerSecond = (1440.0 / dayLengthInMinutes) / 3600.0;
    Advance(engine().time().fixedDeltaTime() * gameHoursPerSecond);
}

void SkyTime::Advance(double hours) {
    SkyDome* sky = m_sky.get();
    if (!sky || !(hours > 0)) return;
    const Stamp old = read(sky->Cycle);
    double hour = old.hour + hours;
    const auto wholeDays = static_cast<long long>(std::floor(hour / 24));
    hour -= 24.0 * double(wholeDays);
    const year_month_day date{sys_days(old.date) + days(wholeDays)};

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
    sky->Cycle = {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), float(hour)};
}

void SkyTime::OnDayChanged() {
    if (!services) return;
    const int days = services->AddDay();
    if (days % 5 == 0 || days == 1) {
        services->FirstLaunchComplete();
        services->ShowShare();
    }
}
