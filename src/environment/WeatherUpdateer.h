#pragma once

#include "environment/AdminWeather.h"
#include "environment/SkyWeather.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The developer's override of the weather: while in use it imposes its rain, cloud cover and
/// weather kind on the roller, again on the frame after any roll. The admin panel sets it.
class WeatherUpdateer : public engine::Component, public AdminWeather {
public:
    engine::Ref<SkyWeather> weather; ///< the roller on this object, found at start
    bool use = false;
    bool isRainNow = false;
    SkyCloudType Clouds = SkyCloudType::None;
    SkyWeatherType Weather = SkyWeatherType::Clear;

    std::vector<std::string> Weathers() override;
    void SetUse(bool use) override;
    void SetRainNow(bool rain) override;
    void SetWeather(int tableIndex) override;
    void SetClouds(int cover) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
