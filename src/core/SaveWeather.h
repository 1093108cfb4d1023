/*
 * Describes the weather part of a save as named fields with defaults, which binaryFields passes
 * one by one to a visitor.
 */
#pragma once

#include <cstdint>
#include <string_view>

enum class SkyCloudType : std::int32_t {
    Custom = 0,
    None = 1,
    Few = 2,
    Scattered = 3,
    Broken = 4,
    Overcast = 5
};
// The overload is chosen by the argument's type and its value is ignored, so any enumerator gives
// the same name.
constexpr std::string_view binaryEnumName(SkyCloudType) {
    return "SkyCloudType";
}

enum class SkyWeatherType : std::int32_t { Custom = 0, Clear = 1, Storm = 2, Dust = 3, Fog = 4 };
constexpr std::string_view binaryEnumName(SkyWeatherType) {
    return "SkyWeatherType";
}

/// The weather as a slot save could hold it. Saves write none; the layout keeps old files readable.
class SaveWeather {
public:
    static constexpr std::string_view binaryClass = "SaveWeather";

    SkyCloudType Clouds = SkyCloudType::Custom;
    SkyWeatherType Weather = SkyWeatherType::Custom;
    float timer = 30;
    bool isRainNow = false;
    bool changeWeather = false;
    std::int32_t countWeather = 0;
    float rainRangeIntensity = 0;
    float rainintensity = 0;
    float rainFogRange = 0;

    // S is deduced, so one list serves both a const object and one being filled in. The strings
    // are separate from the member names: renaming a member leaves the layout alone, while
    // changing a string, a type or the order alters what the visitor sees.
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("Clouds", self.Clouds);
        f("Weather", self.Weather);
        f("timer", self.timer);
        f("isRainNow", self.isRainNow);
        f("changeWeather", self.changeWeather);
        f("countWeather", self.countWeather);
        f("rainRangeIntensity", self.rainRangeIntensity);
        f("rainintensity", self.rainintensity);
        f("rainFogRange", self.rainFogRange);
    }
};
