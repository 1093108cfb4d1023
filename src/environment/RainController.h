#pragma once

#include "environment/WeatherServices.h"

#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"

#include <memory>

/// Rain carried above and behind the player: it eases toward the weather's target intensity,
/// stops its particles under a roof or under water, and plays its sound at a volume that
/// follows the intensity.
class RainController : public engine::Component {
public:
    static constexpr float IntensityMax = 2000; ///< the intensity of full sound volume
    float Intensity = 0;                        ///< the target, particles per second
    float intensity = 0;                        ///< the current, eased value
    bool roof = false;                          ///< under a roof or under water
    bool rain = false;                          ///< the sound plays and the roof check runs
    float ChechRoofDist = 15.5f;
    /// The rain sound's own volume, before the game's sound volume.
    float soundVolume = 0;
    engine::Ref<engine::AudioSource> sndRain;
    engine::Ref<engine::ParticleSystem> ps; ///< the first child's, taken at start
    std::shared_ptr<WeatherServices> services;

    void Start() override;
    void FixedUpdate() override;

    /// One roof check: a ray straight up from ChechRoofDist above the player, as long again;
    /// under water counts as a roof.
    void CheckRoof();
    bool roofCheckRunning() const { return m_roofCheck.id != 0; }

private:
    WeatherServices& surroundings();
    void startRoofCheck();
    void stopRoofCheck();

    engine::InvokeHandle m_roofCheck{};
};
