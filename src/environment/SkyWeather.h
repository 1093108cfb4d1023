#pragma once

#include "core/SaveWeather.h"
#include "environment/SkyDome.h"
#include "environment/WeatherServices.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <array>
#include <memory>

class RainController;

/// The weather roller. Every 30 s of play it rolls whether the weather changes; a change draws
/// a cloud cover and a weather kind from a weighted table and whether it rains, which set the
/// targets the sky's clouds and haze ease toward and the rain's target intensity. The first two
/// days are always clear. Nothing of it is saved: every island load starts afresh.
class SkyWeather : public engine::Component {
public:
    struct WeatherType {
        SkyWeatherType Weather;
        int chance;     ///< the row's weight
        int rainChance; ///< a change to this row rains with probability 1 / rainChance
    };
    static const std::array<WeatherType, 3> weathers;

    float FadeTime = 10; ///< seconds that set the easing rate
    SkyCloudType Clouds = SkyCloudType::None;
    SkyWeatherType Weather = SkyWeatherType::Clear;
    float cloudBrightnessDefault = 1, cloudDensityDefault = 0, atmosphereFogDefault = 0,
          cloudSharpnessDefault = 1;
    float cloudBrightness = 1, cloudDensity = 0, atmosphereFog = 0, cloudSharpness = 1; ///< the targets
    engine::Ref<RainController> rainController;
    float timer = 30; ///< seconds to the next roll
    bool isRainNow = false;
    bool useRain = true;
    bool changeWeather = false;
    int countWeather = 0; ///< rolls in a row that kept the weather
    float lastRainIntensity = 0;
    engine::Ref<SkyDome> sky;
    std::shared_ptr<WeatherServices> services;

    /// The density and sharpness targets of the cloud cover.
    void UpdateClouds();
    /// The brightness, fog and rain targets of the weather kind.
    void UpdateWeather();
    /// A weighted pick of a row of the table.
    int GetRandomWeather();
    /// Clear skies, no rain, the targets at the sky's own values, the next roll in 30 s.
    void Init();
    /// One roll, as the timer runs out.
    void Roll();

    void Start() override;
    void Update() override;

private:
    WeatherServices& surroundings();
};
