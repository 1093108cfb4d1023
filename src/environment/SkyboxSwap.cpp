/*
 * Holds two picture sets in one material and moves "_Blend" between them, 0 for the first set and
 * 1 for the second. Start fills the second set with the evening pictures, and SetTimeOfDay swaps
 * just the first between day and night. Update advances a running blend, then compares the hour's
 * phase with _timeOfDay and begins the next blend when they differ.
 */
#include "environment/SkyboxSwap.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
constexpr std::array<const char*, 6> kFaces = {"_FrontTex", "_BackTex", "_LeftTex",
                                               "_RightTex", "_UpTex",   "_DownTex"};
} // namespace

SkyboxSwap::TimeOfDay SkyboxSwap::PhaseAt(float h) const {
    if (_morningStart < h && h < _dayStart) return TimeOfDay::Morning;
    if (_dayStart < h && h < _eveningStart) return TimeOfDay::Day;
    if (_eveningStart < h && h < _nightStart) return TimeOfDay::Evening;
    // Night crosses midnight, so it takes two tests: with the default hours, 22 matches here and 3
    // matches the next line.
    if (_nightStart < h && h < 24) return TimeOfDay::Night;
    if (0 < h && h < _morningStart) return TimeOfDay::Night;
    return TimeOfDay::Day;
}

float SkyboxSwap::hour() const {
    if (const SkyDome* s = sky.get()) return s->hour();
    return 12;
}

void SkyboxSwap::setSet(const Textures& textures, bool second) {
    if (!SkyboxMaterial) return;
    for (std::size_t i = 0; i < kFaces.size(); ++i) {
        // A set that is too short stops here, with the faces before the gap already replaced.
        if (i >= textures.size()) {
            engine::Log::error("skybox: no texture for {} of its set", kFaces[i]);
            return;
        }
        SkyboxMaterial->setTexture(std::string(kFaces[i]) + (second ? "1" : ""), textures[i]);
    }
}

void SkyboxSwap::SetTimeOfDay(TimeOfDay phase, bool instant) {
    _timeOfDay = phase;
    float from = 0, to = 0;
    switch (phase) {
    case TimeOfDay::Day:
        setSet(DayTextures, false);
        from = 1;
        break;
    case TimeOfDay::Night:
        setSet(NightTextures, false);
        from = 1;
        break;
    case TimeOfDay::Evening:
        setSet(DayTextures, false);
        to = 1;
        break;
    case TimeOfDay::Morning:
        setSet(NightTextures, false);
        to = 1;
        break;
    }
    // A running blend is dropped first.
    m_blending = false;
    // The phase is recorded even without a material, so Update does not come back here until the
    // phase changes.
    if (!SkyboxMaterial) return;
    if (instant) {
        SkyboxMaterial->setFloat("_Blend", to);
        return;
    }
    SkyboxMaterial->setFloat("_Blend", from);
    m_from = from;
    m_to = to;
    m_elapsed = 0;
    m_blending = true;
}

void SkyboxSwap::Start() {
    if (!sky) sky = engine::Ref<SkyDome>(gameObject().getComponent<SkyDome>());
    SetTimeOfDay(PhaseAt(hour()), true);
    setSet(EveningTextures, true);
}

void SkyboxSwap::Update() {
    if (m_blending && SkyboxMaterial) {
        m_elapsed += float(engine().time().deltaTime());
        // At 15 of the default 30 s t is 0.5; a duration of 0 ends the blend on its first update.
        const float t = _swapDuration > 0 ? std::min(m_elapsed / _swapDuration, 1.f) : 1.f;
        SkyboxMaterial->setFloat("_Blend", m_from + (m_to - m_from) * t);
        if (t >= 1) m_blending = false;
    }
    const TimeOfDay phase = PhaseAt(hour());
    if (phase != _timeOfDay) SetTimeOfDay(phase, false);
}
