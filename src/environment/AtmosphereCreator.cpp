#include "environment/AtmosphereCreator.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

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

void AtmosphereCreator::Start() {
    nightEndHour = sunRiseHour - 1;
    nightStartHour = sunSetHour + 1;
    turnSun();
    updateNightState();
}

void AtmosphereCreator::OnDestroy() {
    if (g_instance.get() == this) g_instance = {};
}

void AtmosphereCreator::Update() {
    if (changeTimeOfDay) Advance(engine().time().deltaTime());
}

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
        const std::uint64_t run = m_rewindRun;
        update(step);
        if (run == m_rewindRun && !onUpdateAction) onUpdateAction = std::move(update);
    }
    if (before < targetTime && currentHour > targetTime) RewindStop();
    currentHour = std::fmod(currentHour + 24.f, 24.f);
    updateNightState();
    turnSun();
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
    if (auto stop = std::move(onRewindStop)) {
        onRewindStop = nullptr;
        stop();
    }
}

void AtmosphereCreator::updateNightState() {
    const bool day = nightEndHour <= currentHour && currentHour <= nightStartHour;
    const int factor = day ? 0 : 1;
    // Written on a change only: the factor starts at night, so a clock that starts at night keeps
    // the day direction until its first morning.
    if (factor != nightTimeFactor) {
        nightTimeFactor = factor;
        nightTimeDirection = day ? 1 : -1;
    }
    const auto near = [this](float h) { return h - 2 <= currentHour && currentHour <= h + 2; };
    shadowLessHours = near(sunRiseHour) || near(sunSetHour) ? 1 : 0;
}

void AtmosphereCreator::turnSun() {
    // On the horizon at 6:00 and 18:00, overhead at noon.
    const float pitch = glm::radians(currentHour / 24.f * 360.f - 90.f);
    gameObject().transform().setLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)) *
                                              glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}
