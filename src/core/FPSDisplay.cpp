/*
 * Turns unscaled frame times into frame rates and offers them as a debug label while the component
 * is enabled. Update feeds Measure, which keeps two smoothed values and a count per window. The
 * attached hook calls Text, which reads one smoothed value or the other depending on the build
 * flag stored by Start.
 */
#include "core/FPSDisplay.h"

#include "core/BuildSettings.h"

#include "engine/app/Engine.h"
#include "engine/window/Screen.h"

#include <fmt/format.h>

#include <cmath>

void FPSDisplay::Awake() {
    Instance = this;
}

void FPSDisplay::Start() {
    m_development = BuildSettings::isDebug;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    rect = {2, 0, float(w), float(h)};
    style.alignment = engine::TextAnchor::LowerLeft;
    if (m_development) {
        style.fontSize = h / 30;
        style.colour = {0, 0, 1, 1};
    } else {
        style.fontSize = h / 40;
        style.colour = {0.8f, 0.8f, 0.8f, 0.2f};
    }
    // Every context this game runs on (GL 3.3 core) has the single-channel 16-bit format.
    r16FormatSupported = true;
}

void FPSDisplay::Update() {
    Measure(engine().time().unscaledDeltaTime());
}

void FPSDisplay::Measure(float u) {
    // A frame of no time has no rate; counting it would make the smoothed rate infinite for good.
    if (!(u > 0)) return;
    // Moves a tenth of the way to the new time: 0.020 followed by a 0.010 frame gives 0.019.
    deltaTime += (u - deltaTime) * 0.1f;
    measurement = measurement * smoothing + (1.0 / u) * (1 - smoothing);
    ++frames;
    time += u;
    // The window closes on the frame that passes one second; the excess is dropped, not carried
    // over.
    if (time > 1) {
        measurement2 = frames;
        frames = 0;
        time = 0;
    }
}

std::string FPSDisplay::Text() const {
    if (m_development)
        return fmt::format("{} fps {}", deltaTime > 0 ? std::lround(1.0 / deltaTime) : 0L,
                           r16FormatSupported ? "True" : "False");
    return fmt::format("v {}. {} fps", BuildSettings::version, std::lround(measurement));
}

void FPSDisplay::OnEnable() {
    // The callback captures this, so it must be detached before the component goes away.
    m_hook.attach(engine(), [this](std::vector<engine::DebugLabel>& labels) {
        labels.push_back({rect, Text(), style});
    });
}

void FPSDisplay::OnDisable() {
    m_hook.reset();
}

void FPSDisplay::OnDestroy() {
    // A later Awake may have replaced Instance, which must then survive.
    if (Instance == this) Instance = nullptr;
}
