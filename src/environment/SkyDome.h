#pragma once

#include "environment/AtmosphereCreator.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

/// The sky: its own date and time, its clouds and atmosphere, and the look of the scene that
/// follows from them (the fog and ambient light, and the sky material's sun, moon and cloud
/// values). The calendar, the weather and the skybox read and write it.
class SkyDome : public engine::Component {
public:
    struct DateTime {
        int Year = 2000;
        int Month = 1;   ///< 1..12
        int Day = 1;     ///< 1..days of the month
        float Hour = 12; ///< [0, 24)
    };
    DateTime Cycle;

    // Clouds and atmosphere; the weather eases them toward its targets.
    float CloudBrightness = 1;
    float CloudDensity = 0.45f;
    float CloudSharpness = 3;
    float AtmosphereFogginess = 0.08f;

    /// The hour the look follows: the sun clock's when one is linked (so sky and sun agree
    /// when the player sleeps), else the calendar's own.
    engine::Ref<AtmosphereCreator> sunClock;
    /// Whether this sky sets the scene's fog, ambient light and sky values each frame.
    bool drivesLook = true;

    float hour() const;

    /// What the scene looks like at an hour under given clouds, above or below the sea.
    struct Look {
        glm::vec4 fogColor;
        glm::vec4 ambient;
        float fogStart;
        float fogEnd;
        float daylight; ///< 0 deep night .. 1 full day
    };
    static Look LookAt(float hour, float fogginess, float cloudBrightness, bool underWater);

    void LateUpdate() override;

private:
    float m_clock = 0; ///< seconds of scaled time, for the clouds' drift
};
