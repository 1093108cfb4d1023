/*
 * Holds the panel's wishes and pushes them onto the sky roller. The setters only store values;
 * Update compares them with the roller each frame and writes just the differences, so a roll that
 * changes the roller is overridden at the next Update. Start makes this object the current admin
 * weather and OnDestroy withdraws it.
 */
#include "environment/WeatherUpdateer.h"

#include "engine/objects/GameObject.h"

#include <string>

namespace {
std::string nameOf(SkyWeatherType w) {
    switch (w) {
    case SkyWeatherType::Custom:
        return "Custom";
    case SkyWeatherType::Clear:
        return "Clear";
    case SkyWeatherType::Storm:
        return "Storm";
    case SkyWeatherType::Dust:
        return "Dust";
    case SkyWeatherType::Fog:
        return "Fog";
    }
    // Reached only by a value outside the enumeration.
    return "Custom";
}
} // namespace

std::vector<std::string> WeatherUpdateer::Weathers() {
    std::vector<std::string> names;
    for (const SkyWeather::WeatherType& w : SkyWeather::weathers)
        names.push_back(nameOf(w.Weather));
    return names;
}

void WeatherUpdateer::SetUse(bool on) {
    use = on;
}
void WeatherUpdateer::SetRainNow(bool rain) {
    isRainNow = rain;
}
// The index counts in the same table order as Weathers returns its names. An index outside the
// table leaves the choice as it was.
void WeatherUpdateer::SetWeather(int tableIndex) {
    if (tableIndex >= 0 && tableIndex < int(SkyWeather::weathers.size()))
        Weather = SkyWeather::weathers[std::size_t(tableIndex)].Weather;
}
void WeatherUpdateer::SetClouds(int cover) {
    if (cover >= int(SkyCloudType::None) && cover <= int(SkyCloudType::Overcast))
        Clouds = SkyCloudType(cover);
}

void WeatherUpdateer::Start() {
    if (!weather) weather = engine::Ref<SkyWeather>(gameObject().getComponent<SkyWeather>());
    AdminWeather::Install(this);
}

void WeatherUpdateer::OnDestroy() {
    // Withdraws only itself: if another object has been installed since, that one stays current.
    if (&AdminWeather::Current() == this) AdminWeather::Install(nullptr);
}

void WeatherUpdateer::Update() {
    SkyWeather* w = weather.get();
    if (!use || !w) return;
    // Rain affects both clouds and weather, so both are refreshed. The comparison keeps these
    // updates from running every frame.
    if (isRainNow != w->isRainNow) {
        w->isRainNow = isRainNow;
        w->UpdateClouds();
        w->UpdateWeather();
    }
    if (Clouds != w->Clouds) {
        w->Clouds = Clouds;
        w->UpdateClouds();
    }
    if (Weather != w->Weather) {
        w->Weather = Weather;
        w->UpdateWeather();
    }
}
