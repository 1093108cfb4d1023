/*
 * Colours the alarm image by state, with SetState choosing the colour and Update alternating the
 * two glow colours.
 */
#include "hud/TimerAlarm.h"

#include "engine/app/Engine.h"
#include "engine/ui/UiImage.h"

void TimerAlarm::SetState(AlarmState state) {
    m_state = state;
    m_glowing = false;
    switch (state) {
    case AlarmState::Normal:
        show(GrayColour);
        break;
    case AlarmState::Alarm:
        show(RedColour);
        break;
    case AlarmState::FFFUUUUUUUU:
        m_glowIndex = 0;
        m_sinceGlow = 0;
        m_glowing = true;
        show(GlowColours[0]);
        break;
    }
}

void TimerAlarm::Update() {
    if (!m_glowing || _delay <= 0) return;
    m_sinceGlow += float(engine().time().unscaledDeltaTime());
    // Leftover time carries over: at a 0.25 delay, 0.6 seconds flips twice and keeps 0.1. The
    // check above for a positive delay keeps this loop finite.
    while (m_sinceGlow >= _delay) {
        m_sinceGlow -= _delay;
        m_glowIndex = (m_glowIndex + 1) % 2;
        show(GlowColours[m_glowIndex]);
    }
}

void TimerAlarm::OnDisable() {
    m_glowing = false;
}

void TimerAlarm::show(const glm::vec4& colour) {
    if (engine::UiImage* image = AlarmImage.get()) image->setColour(colour);
}
