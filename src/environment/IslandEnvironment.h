#pragma once

#include "environment/WeatherServices.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <optional>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class AtmosphereCreator;
class RainController;
class ShadowsCreator;
class SkyDome;
class SkyWeather;
class SnowBox;

/// Puts an island's environment together: the sun clock on the sun, the sky with its skybox,
/// weather and rain, snow on the high ground, the animated sea, and the camera's haze and
/// underwater veil.
namespace IslandEnvironment {

struct Setup {
    engine::GameObject* sun = nullptr;        ///< the scene's directional light
    engine::GameObject* mainCamera = nullptr; ///< gets the haze and the underwater veil
    /// What the island's own shadow maps are drawn around (the player's view); none: no shadows.
    engine::GameObject* shadowTarget = nullptr;
    engine::GameObject* sea = nullptr;        ///< the sea's surface mesh; none: no sea
    float seaLevel = 0;
    int qualityLevel = 0;
    bool debugWeather = false; ///< adds the developer's weather override
    std::shared_ptr<WeatherServices> services;
    std::shared_ptr<engine::AudioClip> rainSound;
    /// The height from which snow falls around the camera; none: no snow on the island.
    std::optional<float> snowLine;
};

struct Parts {
    AtmosphereCreator* clock = nullptr;
    engine::GameObject* skyObject = nullptr;
    SkyDome* sky = nullptr;
    SkyWeather* weather = nullptr;
    RainController* rain = nullptr;
    SnowBox* snow = nullptr;
    ShadowsCreator* shadows = nullptr;
};

Parts Build(engine::Engine& e, const Setup& setup);

} // namespace IslandEnvironment
