/*
 * Changes the weather at random and eases the sky toward it. Every 30 seconds outside the menu,
 * Roll may choose new clouds, weather and rain; UpdateClouds and UpdateWeather turn the choice
 * into target values, and Update moves the sky a little toward those each frame. Rain intensity is
 * not eased here but handed to the rain controller at once. Start must capture the sky's own
 * values first, since they are the defaults that most targets return to.
 */
#include "environment/SkyWeather.h"

#include "environment/RainController.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

#include <algorithm>

// Roll takes row 0 by its index for the early days, so Clear must stay first. Storm has no row and
// is never rolled.
const std::array<SkyWeather::WeatherType, 3> SkyWeather::weathers = {{
    {SkyWeatherType::Clear, 80, 10},
    {SkyWeatherType::Dust, 10, 1},
    {SkyWeatherType::Fog, 10, 1},
}};

WeatherServices& SkyWeather::surroundings() {
    static WeatherServices none;
    return services ? *services : none;
}

void SkyWeather::Start() {
    if (!sky) sky = engine::Ref<SkyDome>(gameObject().getComponent<SkyDome>());
    // Captured before any easing touches the sky, and before Init, which copies them into the
    // targets.
    if (SkyDome* s = sky.get()) {
        cloudBrightnessDefault = s->CloudBrightness;
        cloudDensityDefault = s->CloudDensity;
        atmosphereFogDefault = s->AtmosphereFogginess;
        cloudSharpnessDefault = s->CloudSharpness;
    }
    Init();
}

// Makes the captured defaults the targets, so the sky holds still or returns to them until a roll
// picks others.
void SkyWeather::Init() {
    isRainNow = false;
    useRain = true;
    Clouds = SkyCloudType::None;
    Weather = SkyWeatherType::Clear;
    timer = 30;
    cloudBrightness = cloudBrightnessDefault;
    cloudDensity = cloudDensityDefault;
    atmosphereFog = atmosphereFogDefault;
    cloudSharpness = cloudSharpnessDefault;
    if (RainController* rain = rainController.get()) {
        rain->Intensity = 0;
        rain->intensity = 0;
    }
}

void SkyWeather::Update() {
    // Only both set to Custom hand the sky over completely; with just one, rolling and easing go
    // on.
    if (Clouds == SkyCloudType::Custom && Weather == SkyWeatherType::Custom) return;
    const float dt = float(engine().time().deltaTime());
    // The menu stops the countdown, not the easing below.
    if (!surroundings().InMenu()) {
        timer -= dt;
        if (timer <= 0) {
            timer = 30;
            Roll();
        }
    }
    SkyDome* s = sky.get();
    if (!s) return;
    // Each frame covers a share of what is left: with FadeTime 10 and a 0.1 second frame, 1% of
    // the gap, so the change slows as it nears the target. The clamp stops a long frame from
    // overshooting, and a FadeTime of zero jumps there at once.
    const float t = FadeTime > 0 ? std::clamp(dt / FadeTime, 0.f, 1.f) : 1.f;
    const auto ease = [t](float& v, float target) { v += (target - v) * t; };
    ease(s->CloudBrightness, cloudBrightness);
    ease(s->CloudDensity, cloudDensity);
    ease(s->CloudSharpness, cloudSharpness);
    ease(s->AtmosphereFogginess, atmosphereFog);
}

void SkyWeather::Roll() {
    engine::Random& random = engine().random();
    if (random.range(0, 2) == 1) {
        // Keeps the present weather, but not forever: from a count of 0, 39 rolls in a row can be
        // skipped before the next must change it.
        changeWeather = countWeather > 38;
        if (!changeWeather) {
            ++countWeather;
            return;
        }
    } else {
        changeWeather = true;
    }
    Clouds = SkyCloudType(random.range(1, 5));
    // The weather stays Clear until the day count passes 1, though the clouds already vary.
    const int row = surroundings().DaysCount() > 1 ? GetRandomWeather() : 0;
    Weather = weathers[std::size_t(row)].Weather;
    // Settled before UpdateWeather, which reads it to choose the intensity. With useRain off the
    // result is dry whatever the draw.
    isRainNow = random.range(0, weathers[std::size_t(row)].rainChance) == 0 ? useRain : false;
    UpdateClouds();
    UpdateWeather();
    countWeather = 0;
}

// Picks a row with a probability in proportion to its chance. For chances of 80, 10 and 10, a v of
// 85 passes over the first row, drops to 5 and takes the second.
int SkyWeather::GetRandomWeather() {
    int sum = 0;
    for (const WeatherType& w : weathers)
        sum += w.chance;
    float v = engine().random().value() * float(sum);
    for (std::size_t i = 0; i < weathers.size(); ++i) {
        if (float(weathers[i].chance) > v) return int(i);
        v -= float(weathers[i].chance);
    }
    // Reached if v equals the full sum or rounding leaves a remainder; the last row then stands
    // in.
    return int(weathers.size()) - 1;
}

void SkyWeather::UpdateClouds() {
    const SkyDome* s = sky.get();
    switch (Clouds) {
    case SkyCloudType::Custom:
        // The sky's present values become the targets, so easing leaves them where they are.
        if (s) {
            cloudDensity = s->CloudDensity;
            cloudSharpness = s->CloudSharpness;
        }
        break;
    case SkyCloudType::None:
        cloudDensity = 0;
        cloudSharpness = 1;
        break;
    case SkyCloudType::Few:
        cloudDensity = cloudDensityDefault;
        cloudSharpness = 5;
        break;
    case SkyCloudType::Scattered:
        cloudDensity = cloudDensityDefault;
        cloudSharpness = 3;
        break;
    case SkyCloudType::Broken:
    case SkyCloudType::Overcast:
        cloudDensity = cloudDensityDefault;
        cloudSharpness = 1;
        break;
    }
}

// Sets the brightness and fog targets and the bounds for the rain, which count only if isRainNow
// is set. Clear leaves low at 0, so its rain lies between 0 and 200.
void SkyWeather::UpdateWeather() {
    float low = 0, high = 0;
    switch (Weather) {
    case SkyWeatherType::Custom:
        if (const SkyDome* s = sky.get()) {
            cloudBrightness = s->CloudBrightness;
            atmosphereFog = s->AtmosphereFogginess;
        }
        return; // the rain is left as it is
    case SkyWeatherType::Clear:
        cloudBrightness = cloudBrightnessDefault;
        atmosphereFog = atmosphereFogDefault;
        high = 200;
        break;
    case SkyWeatherType::Storm:
        cloudBrightness = 0.3f;
        atmosphereFog = 1;
        low = 1000;
        high = 1500;
        break;
    case SkyWeatherType::Dust:
        cloudBrightness = cloudBrightnessDefault;
        atmosphereFog = 0.5f;
        low = 200;
        high = 600;
        break;
    case SkyWeatherType::Fog:
        cloudBrightness = cloudBrightnessDefault;
        atmosphereFog = 1;
        low = 400;
        high = 1000;
        break;
    }
    // Dry weather passes on 0, which also ends rain left from the roll before.
    lastRainIntensity = isRainNow ? engine().random().range(low, high) : 0.f;
    if (RainController* rain = rainController.get()) rain->Intensity = lastRainIntensity;
}
