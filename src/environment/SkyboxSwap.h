#pragma once

#include "environment/SkyDome.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

/// Blends the six-sided skybox between its day, evening and night pictures by the sky's hour,
/// in four phases: morning fades night into evening, day fades evening into day, evening fades
/// day into evening, and night fades evening into night.
class SkyboxSwap : public engine::Component {
public:
    enum class TimeOfDay { Day = 0, Night = 1, Evening = 2, Morning = 3 };
    using Textures = std::vector<std::shared_ptr<const engine::Texture>>;

    std::shared_ptr<engine::Material> SkyboxMaterial;
    /// Six each, in the order front, back, left, right, up, down.
    Textures DayTextures, NightTextures, EveningTextures;
    TimeOfDay _timeOfDay = TimeOfDay::Day;
    float _swapDuration = 30; ///< seconds of scaled time a blend takes
    float _morningStart = 5, _dayStart = 7, _eveningStart = 17, _nightStart = 19;
    /// The sky whose hour is followed; the one on this object when not set.
    engine::Ref<SkyDome> sky;

    /// The phase of an hour; the exact boundary hours count as day.
    TimeOfDay PhaseAt(float hour) const;
    /// Shows a phase: its first set, and "_Blend" from where the phase starts to where it ends,
    /// at once or over _swapDuration.
    void SetTimeOfDay(TimeOfDay phase, bool instant);
    bool isBlending() const { return m_blending; }

    void Start() override;
    void Update() override;

private:
    float hour() const;
    void setSet(const Textures& textures, bool second);

    bool m_blending = false;
    float m_from = 0, m_to = 0, m_elapsed = 0;
};
