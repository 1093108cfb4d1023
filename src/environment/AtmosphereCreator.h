#pragma once

#include "environment/SunGradient.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Light.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

/// The island's sky and sun clock: advances the hour of day (night hours pass twice as fast),
/// turns and colours the sun light on its object with it, feeds the sky, cloud and ocean
/// shaders their values, and can fast-forward to a target hour, which is how the player
/// sleeps. Its hour is the one a slot save keeps. The last clock created is the scene's.
/// Main thread only.
class AtmosphereCreator : public engine::Component {
public:
    /// The clock of the current scene; none when the scene has no sky.
    static AtmosphereCreator* Instance();

    engine::Ref<engine::Light> sun; ///< the light on this object, taken at start
    glm::vec4 skyTopColor{0, 0, 1, 1};
    glm::vec4 skyMidColor{1};
    glm::vec4 skyBottomColor{1};
    float skyMidColorPos = 0.25f;
    float skyScale = 6;
    SunGradient sunGradient;
    glm::vec4 nightSunColor{0, 0, 0, 1};
    glm::vec4 horizonSunColor{1, 0, 0, 1};
    glm::vec4 noonSunColor{1};
    glm::vec4 moonColor{0, 0, 1, 1};
    bool changeTimeOfDay = false; ///< the clock advances only when set
    float timeOfDaySpeed = 0.1f;  ///< game hours per second of scaled time by day
    bool randomTimeOfDay = false; ///< start at a random daytime hour
    float currentHour = 12;       ///< in [0, 24) after an advance
    int nightTimeDirection = 1;   ///< +1 by day, -1 by night
    int shadowLessHours = 0;      ///< 1 within two hours of sunrise or sunset
    glm::vec4 oceanColor{0, 0, 1, 1};
    float oceanHeight = 0; ///< the sea level in world units
    float bottomHeight = 316.75f;
    float sunRiseHour = 6;
    float sunSetHour = 18;
    float nightEndHour = 5;
    float nightStartHour = 19;
    int nightTimeFactor = 1; ///< 1 by night, 0 by day
    /// The graphics quality level (0, 1, 2); it sets the shader detail limit at start.
    int qualityLevel = 0;
    float tmpSpeed = 0;                        ///< the day speed, kept while a fast-forward runs
    float targetTime = -1;                     ///< the hour a fast-forward runs to; -1 when none runs
    std::function<void(float)> onUpdateAction; ///< hours advanced, every frame of a fast-forward
    std::function<void()> onRewindStop;

    /// Runs the clock at `speed` until it passes `newTime`. A fast-forward already running is
    /// stopped first, so the day speed it keeps is never lost.
    void RewindTimeTo(float newTime, float speed, std::function<void(float)> onUpdate,
                      std::function<void()> onStop);
    /// Ends a running fast-forward: the day speed comes back and the stop callback runs once.
    /// Nothing when none runs.
    void RewindStop();
    bool isRewinding() const { return targetTime != -1; }
    /// One advance over `seconds` of scaled time.
    void Advance(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The shader detail limit of a quality level.
    static int ShaderLodFor(int qualityLevel);

private:
    void setUpSky();
    void fillGradient();
    void colourSun();
    void writeOceanGlobals();
    void updateNightState(bool force = false);
    void turnSun();
    std::uint64_t m_rewindRun = 0; ///< counts fast-forward starts and stops
};
