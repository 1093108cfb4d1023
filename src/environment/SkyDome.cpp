/*
 * Turns an hour, the fogginess and the cloud brightness into the scene's fog and ambient light.
 * LookAt is a pure function of its arguments; LateUpdate feeds it the current hour and whether the
 * camera is below the sea, then writes the result to the renderer's settings and global shader
 * values. The cloud values are passed on to the shaders unchanged.
 */
#include "environment/SkyDome.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

float SkyDome::hour() const {
    if (const AtmosphereCreator* clock = sunClock.get()) return clock->currentHour;
    return Cycle.Hour;
}

SkyDome::Look SkyDome::LookAt(float hour, float fogginess, float cloudBrightness, bool underWater) {
    // The sun's height follows the clock's turn: on the horizon at 6 and 18, overhead at noon.
    const float sunHeight = -std::cos(hour / 24.f * glm::two_pi<float>());
    // Light starts before sunrise: at hour 6 the height is 0 and daylight is already about 0.3.
    const float daylight = glm::smoothstep(-0.2f, 0.35f, sunHeight);
    // A bell around the horizon: 1 at height 0, about 0.02 at 0.4 above or below.
    const float dusk = std::exp(-(sunHeight / 0.2f) * (sunHeight / 0.2f));
    const float fog = std::clamp(fogginess, 0.f, 1.f);
    const float bright = std::clamp(cloudBrightness, 0.f, 1.5f);
    Look l;
    l.daylight = daylight;
    if (underWater) {
        // Held at 0.2 or more so the water is not black at night. Fogginess and clouds do not
        // count below the surface.
        const float light = std::max(daylight, 0.2f);
        l.fogColor = glm::vec4(glm::vec3(0.03f, 0.24f, 0.3f) * light, 1);
        l.ambient = glm::vec4(glm::vec3(0.2f, 0.34f, 0.4f) * light, 1);
        l.fogStart = 0;
        l.fogEnd = 45;
        return l;
    }
    glm::vec3 haze =
        glm::mix(glm::vec3(0.03f, 0.05f, 0.11f), glm::vec3(0.68f, 0.8f, 0.92f) * bright, daylight);
    haze += glm::vec3(0.45f, 0.16f, -0.05f) * dusk;
    // Fog and dust grey the haze out.
    haze = glm::mix(haze, glm::vec3(0.62f, 0.63f, 0.64f) * std::max(daylight, 0.08f), fog * 0.6f);
    // Needed because a brightness of 1.5 can lift a channel over 1, and the dusk tint takes away
    // from blue.
    l.fogColor = glm::vec4(glm::clamp(haze, 0.f, 1.f), 1);
    glm::vec3 ambient = glm::mix(glm::vec3(0.1f, 0.12f, 0.2f), glm::vec3(0.3f, 0.32f, 0.37f), daylight);
    ambient += glm::vec3(0.12f, 0.04f, 0) * dusk;
    // Dark clouds dim the ambient light by a quarter at most; brightness above 1 adds nothing
    // here, unlike in the haze.
    l.ambient = glm::vec4(ambient * glm::mix(0.75f, 1.f, std::min(bright, 1.f)), 1);
    l.fogStart = glm::mix(150.f, 4.f, fog);
    // A fogginess of 0.08 ends the fog at about 1113, full fog at 110.
    l.fogEnd = glm::mix(1200.f, 110.f, fog);
    return l;
}

void SkyDome::LateUpdate() {
    // Counted even while this sky does not drive the look, so the clouds' drift does not fall
    // behind.
    m_clock += float(engine().time().deltaTime());
    engine::Renderer* r = drivesLook ? engine().system<engine::Renderer>() : nullptr;
    if (!r) return;
    const engine::Camera* cam = engine::Camera::main();
    const AtmosphereCreator* clock = sunClock.get();
    // Without a main camera or a linked clock there is no sea level to compare with, and the view
    // counts as above water.
    const bool underWater = cam && clock && cam->transform().position().y < clock->oceanHeight;
    const Look l = LookAt(hour(), AtmosphereFogginess, CloudBrightness, underWater);
    engine::RenderSettings& rs = r->settings();
    // Written every frame while drivesLook is on, so fog values set elsewhere, as through the
    // graphics target, last only until the next late update.
    rs.fog = true;
    rs.fogColor = l.fogColor;
    rs.fogStartDistance = l.fogStart;
    rs.fogEndDistance = l.fogEnd;
    rs.ambientLight = l.ambient;
    engine::ShaderProperties& g = r->globals();
    g.setFloat("_CloudDensity", CloudDensity);
    g.setFloat("_CloudBrightness", CloudBrightness);
    g.setFloat("_CloudSharpness", CloudSharpness);
    g.setFloat("_AtmosphereFog", AtmosphereFogginess);
    g.setFloat("_Daylight", l.daylight);
    g.setFloat("_SkyClock", m_clock);
    g.setFloat("_UnderWater", underWater ? 1.f : 0.f);
}
