/*
 * Measures the object's movement between frames and offers the result to the engine's debug label
 * pass. Start sets the label's look and the first position, Update refreshes the three speeds, and
 * the hook held from OnEnable to OnDisable turns them into text.
 */
#include "core/DebugSpeedometer.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/window/Screen.h"

#include <fmt/format.h>

#include <cmath>

void DebugSpeedometer::Start() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    rect = {2, -100, float(w), float(h)};
    style.alignment = engine::TextAnchor::LowerLeft;
    style.fontSize = h / 30;
    style.colour = {1, 0, 0, 1};
    // Measured from where it starts, not from the origin.
    lastPosU = transform().position();
}

void DebugSpeedometer::Update() {
    const glm::vec3 now = transform().position();
    const glm::vec3 d = now - lastPosU;
    // Stored before the paused-frame return, so a move made during a pause is not counted later.
    lastPosU = now;
    const float dt = engine().time().deltaTime();
    // A paused frame moves nothing in no time; dividing by it would poison the blend for good.
    if (!(dt > 0)) return;
    // The blend is per frame: at 0.99, going from 0 towards 10 gives 9.9 after one frame.
    auto blend = [this](float old, float target) { return old + (target - old) * smoothing; };
    speed = blend(speed, glm::length(d) / dt);
    speedY = blend(speedY, std::abs(d.y) / dt);
    speedXZ = blend(speedXZ, glm::length(glm::vec2(d.x, d.z)) / dt);
}

std::string DebugSpeedometer::Number(float value) {
    std::string s = fmt::format("{:.2f}", value);
    // Stops at the point, so "100.00" becomes "100." and then "100".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string DebugSpeedometer::Text() const {
    return Number(speed) + "\n" + Number(speedY) + "\n" + Number(speedXZ);
}

void DebugSpeedometer::OnEnable() {
    m_hook.attach(engine(), [this](std::vector<engine::DebugLabel>& labels) {
        labels.push_back({rect, Text(), style});
    });
}

void DebugSpeedometer::OnDisable() {
    m_hook.reset();
}
