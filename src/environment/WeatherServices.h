#pragma once

#include <glm/glm.hpp>

/// What the weather and the rain ask of the player hub: menu mode, the days survived, where
/// the player is and whether under water, and the game's sound volume. The island gives the
/// real one; this default is a player standing at the origin in daylight on day 0.
class WeatherServices {
public:
    virtual ~WeatherServices() = default;
    virtual bool InMenu() { return false; }
    virtual int DaysCount() { return 0; }
    /// False while there is no player (the rain then stays where it is).
    virtual bool HasPlayer() { return false; }
    virtual glm::vec3 PlayerPosition() { return glm::vec3(0); }
    virtual glm::vec3 PlayerForward() { return {0, 0, 1}; }
    virtual bool PlayerUnderWater() { return false; }
    virtual float SoundVolume() { return 1; }
};
