/*
 * Moves curValue between the two bounds on each Update and hands it to the virtual UpdateScale, so
 * a subclass can change what gets scaled.
 */
#include "core/UIAnimationScale.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"

#include <cmath>

float UIAnimationScale::PingPong(float t, float length) {
    // A zero length would make fmod return NaN.
    if (length <= 0) return 0;
    const float m = std::fmod(std::fabs(t), 2 * length);
    // With length 1, t = 1.25 folds back to 0.75.
    return m > length ? 2 * length - m : m;
}

void UIAnimationScale::Reset(bool updateScale) {
    curValue = ScaleMin;
    IsCompleted = false;
    NextDelay = engine().time().time() + Delay;
    if (updateScale) UpdateScale();
}

void UIAnimationScale::UpdateScale() {
    transform().setLocalScale(glm::vec3(curValue));
}

void UIAnimationScale::Update() {
    const double now = engine().time().time();
    if (IsCompleted || now < NextDelay) return;
    if (Style == AnimationStyle::PinPong) {
        curValue = ScaleMin + PingPong(float(now) * ScaleSpeed, 1) * (ScaleMax - ScaleMin);
        UpdateScale();
        return;
    }
    const float step = ScaleSpeed * engine().time().unscaledDeltaTime();
    // Landing exactly on ScaleMax within one step stops overshoot and lets the equality test below
    // succeed.
    curValue =
        std::fabs(ScaleMax - curValue) <= step ? ScaleMax : curValue + (ScaleMax > curValue ? step : -step);
    UpdateScale();
    if (curValue != ScaleMax) return;
    if (Style == AnimationStyle::Once) {
        IsCompleted = true;
    } else {
        // The new curValue is not applied yet, so the element stays at ScaleMax during the delay.
        curValue = ScaleMin;
        NextDelay = now + Delay;
    }
}
