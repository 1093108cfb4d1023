#pragma once

#include <string>
#include <vector>

/// What the admin panel sets on the island's weather updater: whether it uses the panel's values
/// instead of the rolled weather, rain now, the weather (an entry of the sky's weather table) and
/// the cloud cover (1 none, 2 few, 3 scattered, 4 broken, 5 overcast). The island installs the
/// real one; without it the weather table is empty and the calls go nowhere.
class AdminWeather {
public:
    virtual ~AdminWeather() = default;
    /// The names of the weather table's entries, in table order.
    virtual std::vector<std::string> Weathers() { return {}; }
    virtual void SetUse(bool /*use*/) {}
    virtual void SetRainNow(bool /*rain*/) {}
    virtual void SetWeather(int /*tableIndex*/) {}
    virtual void SetClouds(int /*cover*/) {}

    static AdminWeather& Current() {
        static AdminWeather none;
        return s_current ? *s_current : none;
    }
    /// Installs the weather updater (not owned); none goes back to no weather.
    static void Install(AdminWeather* weather) { s_current = weather; }

private:
    inline static AdminWeather* s_current = nullptr;
};
