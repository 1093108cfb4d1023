/*
 * Runs the hour of day and derives the sun's angle and colour, the night state and the shader
 * values from it. Start fixes the opening hour and the night bounds, then Update moves the clock
 * through Advance when changeTimeOfDay is set. A fast-forward is the same clock at another speed:
 * RewindTimeTo swaps the speed and callbacks in, and Advance calls RewindStop once the target is
 * passed. Without changeTimeOfDay a fast-forward therefore makes no progress unless Advance is
 * called directly.
 */
#include "environment/AtmosphereCreator.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
engine::Ref<AtmosphereCreator> g_instance;
} // namespace

AtmosphereCreator* AtmosphereCreator::Instance() {
    return g_instance.get();
}

void AtmosphereCreator::Awake() {
    g_instance = engine::Ref<AtmosphereCreator>(this);
}

int AtmosphereCreator::ShaderLodFor(int level) {
    if (level <= 1) return 200;
    if (level == 2) return 300;
    return 10000;
}

void AtmosphereCreator::Start() {
    // Comes first because the gradient and the sun's colour below read the hour and night bounds
    // it sets.
    setUpSky();
    if (engine::Renderer* r = engine().system<engine::Renderer>())
        r->quality().setMaximumShaderLod(ShaderLodFor(qualityLevel));
    if (auto* light = gameObject().getComponent<engine::Light>()) {
        sun = engine::Ref<engine::Light>(light);
        fillGradient();
        colourSun();
    } else {
        // Without a light the clock still runs and turns this object; colourSun then does nothing.
        sun = {};
        engine::Log::error("This script must be set on directional light!");
    }
}

void AtmosphereCreator::setUpSky() {
    if (engine::Renderer* r = engine().system<engine::Renderer>()) {
        engine::ShaderProperties& g = r->globals();
        g.setColor("_SkyTopColor", skyTopColor);
        g.setColor("_SkyMidColor", skyMidColor);
        g.setColor("_SkyBottomColor", skyBottomColor);
        g.setColor("_OceanColor", oceanColor);
        g.setFloat("_SkyMidColorPos", skyMidColorPos);
        g.setFloat("_SunCoreSize", 4);
        g.setFloat("_SkyScale", skyScale);
        // Cloud style and speed are drawn once per start and stay fixed while the clock runs.
        const float style0 = engine().random().range(0.55f, 1.f);
        const float style1 = engine().random().range(0.45f, 1.f);
        g.setVector("_CloudsStyleFactor", {style0, style1, 1, 0});
        g.setFloat("_CloudsSpeed", engine().random().range(0.01f, 0.1f));
    }
    writeOceanGlobals();
    // With sunrise at 6 and sunset at 18 this picks an hour between 9 and 14.
    if (randomTimeOfDay) currentHour = engine().random().range(sunRiseHour + 3, sunSetHour - 4);
    turnSun();
    // Night begins an hour after sunset and ends an hour before sunrise, 19 to 5 by default.
    // Values set on the two fields beforehand are overwritten.
    nightEndHour = sunRiseHour - 1;
    nightStartHour = sunSetHour + 1;
    // Written whatever the factor held before: a clock that starts at night is night at once.
    updateNightState(true);
}

void AtmosphereCreator::fillGradient() {
    // Positions are fractions of the day. With sunrise at 6 and sunset at 18 the keys lie at 2, 5,
    // 6, 9, 15, 18, 19 and 22 o'clock, so the noon colour holds from 9 to 15.
    sunGradient.keys = {{{2.f / 24, moonColor},
                         {nightEndHour / 24, nightSunColor},
                         {sunRiseHour / 24, horizonSunColor},
                         {0.375f, noonSunColor},
                         {0.625f, noonSunColor},
                         {sunSetHour / 24, horizonSunColor},
                         {nightStartHour / 24, nightSunColor},
                         {22.f / 24, moonColor}}};
}

void AtmosphereCreator::colourSun() {
    if (engine::Light* light = sun.get()) light->color = sunGradient.Evaluate(currentHour / 24);
}

void AtmosphereCreator::writeOceanGlobals() {
    if (engine::Renderer* r = engine().system<engine::Renderer>()) {
        r->globals().setFloat("_OceanHeight", oceanHeight);
        r->globals().setFloat("_BottomHeight", bottomHeight);
    }
}

void AtmosphereCreator::OnDestroy() {
    // A newer clock may have registered already; only the registered one clears the entry.
    if (g_instance.get() == this) g_instance = {};
    // Turns the ocean off in the shaders until another clock writes its sea level.
    if (engine::Renderer* r = engine().system<engine::Renderer>())
        r->globals().setFloat("_OceanHeight", -1000);
}

void AtmosphereCreator::Update() {
    // Written every frame, even with the clock stopped, so changed heights reach the shaders and
    // the value another clock's OnDestroy leaves behind is replaced.
    writeOceanGlobals();
    if (changeTimeOfDay) Advance(engine().time().deltaTime());
}

// The divisor is 1 by day and 0.5 by night, so at speed 0.1 one second adds 0.1 hours by day and
// 0.2 by night.
void AtmosphereCreator::Advance(float seconds) {
    // The night factor of the previous frame: night hours pass twice as fast.
    const float step = timeOfDaySpeed / std::min(1.f - float(nightTimeFactor) + 0.5f, 1.f) * seconds;
    const float before = currentHour;
    currentHour += step;
    if (onUpdateAction) {
        // The callback may stop the fast-forward (or start another), which replaces it: it is
        // moved out while it runs and put back only when nothing changed meanwhile.
        auto update = std::move(onUpdateAction);
        onUpdateAction = nullptr;
        // A stop inside the callback leaves onUpdateAction empty, just as the move did. Only the
        // counter, raised by each start and stop, tells the two apart.
        const std::uint64_t run = m_rewindRun;
        update(step);
        if (run == m_rewindRun && !onUpdateAction) onUpdateAction = std::move(update);
    }
    // Tested before the wrap, on the raw hours. From 22 towards 7 it does not end at once, as 22 <
    // 7 fails until the hour has wrapped past midnight.
    if (before < targetTime && currentHour > targetTime) RewindStop();
    currentHour = std::fmod(currentHour + 24.f, 24.f);
    // Needs the wrapped hour, since the night bounds lie within one day.
    updateNightState();
    turnSun();
    colourSun();
}

void AtmosphereCreator::RewindTimeTo(float newTime, float speed, std::function<void(float)> onUpdate,
                                     std::function<void()> onStop) {
    if (isRewinding()) RewindStop();
    ++m_rewindRun;
    tmpSpeed = timeOfDaySpeed;
    timeOfDaySpeed = speed;
    targetTime = newTime;
    onUpdateAction = std::move(onUpdate);
    onRewindStop = std::move(onStop);
}

void AtmosphereCreator::RewindStop() {
    if (targetTime == -1) return;
    ++m_rewindRun;
    targetTime = -1;
    timeOfDaySpeed = tmpSpeed;
    onUpdateAction = nullptr;
    // All state is reset before the callback runs, so the callback may start the next fast-forward
    // without this call wiping it.
    if (auto stop = std::move(onRewindStop)) {
        onRewindStop = nullptr;
        stop();
    }
}

void AtmosphereCreator::updateNightState(bool force) {
    // Both bounds count as day. The shader value is written only on a change or when forced.
    const bool day = nightEndHour <= currentHour && currentHour <= nightStartHour;
    const int factor = day ? 0 : 1;
    if (force || factor != nightTimeFactor) {
        nightTimeFactor = factor;
        nightTimeDirection = day ? 1 : -1;
        if (engine::Renderer* r = engine().system<engine::Renderer>())
            r->globals().setFloat("_NightTime", float(factor));
    }
    // With the default hours this covers 4 to 8 and 16 to 20.
    const auto near = [this](float h) { return h - 2 <= currentHour && currentHour <= h + 2; };
    shadowLessHours = near(sunRiseHour) || near(sunSetHour) ? 1 : 0;
}

void AtmosphereCreator::turnSun() {
    // On the horizon at 6:00 and 18:00, overhead at noon.
    const float pitch = glm::radians(currentHour / 24.f * 360.f - 90.f);
    // The right-hand rotation applies first: the sun tilts about x, then a quarter turn about y
    // sets the direction its arc runs in.
    gameObject().transform().setLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)) *
                                              glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}
