/*
 * Each frame's step waits for the start delay, then moves the alpha towards To or sets it from a
 * sine, as Style says. pickTarget finds the element to change, and currentValue is the one place
 * that writes to it. Reset saves the configured From and To on its first run and restores them
 * later, because the ping-pong styles swap these fields. After ForcedStart, Awake and OnEnable
 * leave the running animation alone.
 */
#include "core/UIAnimationAlpha.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <utility>

namespace {

float moveTowards(float from, float to, float step) {
    // Landing exactly on the target when the rest is within one step prevents overshoot.
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

} // namespace

void UIAnimationAlpha::pickTarget() {
    // Each kind found overrides the one before: a label on an image animates the label.
    if (auto* g = gameObject().getComponent<engine::CanvasGroup>()) {
        TweenTarget = TweenTargetType::CanvasGroup;
        m_group = g;
    }
    if (auto* i = gameObject().getComponent<engine::UiImage>()) {
        TweenTarget = TweenTargetType::Image;
        // The element's own colour is kept, so that later writes change only its alpha.
        DefaultColor = i->colour();
        m_graphic = i;
    }
    if (auto* t = gameObject().getComponent<engine::Text>()) {
        TweenTarget = TweenTargetType::Text;
        DefaultColor = t->colour();
        m_graphic = t;
    }
}

void UIAnimationAlpha::Awake() {
    if (m_wasForceStarted) return;
    pickTarget();
    Reset();
}

void UIAnimationAlpha::OnEnable() {
    if (!m_wasForceStarted) Reset();
}

void UIAnimationAlpha::ForcedStart() {
    pickTarget();
    Reset();
    m_wasForceStarted = true;
}

void UIAnimationAlpha::Reset() {
    if (!m_resetValuesSaved) {
        m_baseFrom = From;
        m_baseTo = To;
        m_resetValuesSaved = true;
    } else {
        From = m_baseFrom;
        To = m_baseTo;
    }
    NextDelay = engine().time().time() + Delay;
    IsCompleted = false;
    // With a delay pending, the element keeps its present look until the animation starts, unless
    // ForceResetValue asks for From at once.
    if (Delay <= 0 || ForceResetValue)
        currentValue(From);
    else
        m_curValue = From;
}

void UIAnimationAlpha::currentValue(float value) {
    m_curValue = value;
    if (TweenTarget == TweenTargetType::CanvasGroup) {
        if (engine::CanvasGroup* g = m_group.get()) g->setAlpha(value);
    } else if (engine::Graphic* g = m_graphic.get()) {
        glm::vec4 c = DefaultColor;
        c.a = value;
        g->setColour(c);
    }
}

void UIAnimationAlpha::move() {
    currentValue(moveTowards(m_curValue, To, Speed * engine().time().unscaledDeltaTime()));
}

void UIAnimationAlpha::turn() {
    std::swap(From, To);
    ++CurrentPingPongIterations;
}

void UIAnimationAlpha::step() {
    if (IsCompleted || engine().time().time() < NextDelay) return;
    switch (Style) {
    case AnimationStyle::Once:
        move();
        break;
    case AnimationStyle::Loop:
        move();
        // Jumps straight back to the start: from 1 to 0, the restart comes once alpha is below
        // 0.05.
        if (std::fabs(m_curValue - To) < kArrived) currentValue(From);
        break;
    case AnimationStyle::PinPong3:
        move();
        if (std::fabs(m_curValue - To) < kArrived) {
            turn();
            // The count goes up with each turn, so a maximum of 10 completes on the eleventh.
            if (CurrentPingPongIterations > PingPongIterationMax) {
                CurrentPingPongIterations = 0;
                IsCompleted = true;
            }
        }
        break;
    case AnimationStyle::PinPong:
        move();
        if (std::fabs(m_curValue - To) < kArrived) turn();
        break;
    case AnimationStyle::Sin:
        currentValue(From + (From - To) * 0.5f * std::sin(Speed * float(engine().time().time())));
        break;
    }
}
