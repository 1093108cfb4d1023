#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec4.hpp>

namespace engine {
class UiImage;
}

/// The alarm clock beside a quest's countdown: grey while there is time, red once the time runs
/// short, and glowing (red and bright in turn) once it is nearly up. Runs on real time, so it
/// glows while a window pauses the game.
class TimerAlarm : public engine::Component {
public:
    enum class AlarmState { Normal = 0, Alarm = 1, FFFUUUUUUUU = 2 };

    engine::Ref<engine::UiImage> AlarmImage;
    glm::vec4 GrayColour{0.62f, 0.64f, 0.66f, 1}, RedColour{0.9f, 0.3f, 0.25f, 1};
    /// The glow's frames, in turn.
    glm::vec4 GlowColours[2] = {{0.9f, 0.3f, 0.25f, 1}, {1, 0.75f, 0.35f, 1}};
    float _delay = 0.25f;

    AlarmState State() const { return m_state; }
    void SetState(AlarmState state);
    int GlowIndex() const { return m_glowIndex; }

    void Update() override;
    void OnDisable() override;

private:
    void show(const glm::vec4& colour);
    AlarmState m_state = AlarmState::Normal;
    bool m_glowing = false;
    int m_glowIndex = 0;
    float m_sinceGlow = 0;
};
