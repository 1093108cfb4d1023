/*
 * Converts one finger's drag into scaled look deltas. Init sets the scales, TouchStart picks the
 * finger, and each GetTouchDelta measures from the position the previous one stored.
 */
#include "player/ToucheInputDelta.h"

#include "engine/input/Touch.h"

void ToucheInputDelta::Init(float sensitivity, glm::vec2 screenSize, float canvasWidth) {
    divs = screenSize.x > 0 ? screenSize.y / screenSize.x : 1.f;
    mouseSensity = canvasWidth > 0 ? sensitivity / canvasWidth : 0.f;
}

void ToucheInputDelta::TouchStart(const std::vector<engine::Touch>& touches) {
    // A second press during a drag must not steal the tracked finger.
    if (isTouch) return;
    isTouch = true;
    touchId = -1;
    for (const engine::Touch& t : touches)
        if (t.phase == engine::TouchPhase::Began) {
            touchId = t.fingerId;
            lastPosition = t.position;
            return;
        }
}

void ToucheInputDelta::TouchEnd() {
    isTouch = false;
    touchId = -1;
}

glm::vec2 ToucheInputDelta::GetTouchDelta(const std::vector<engine::Touch>& touches) {
    if (!isTouch) return Zero;
    for (const engine::Touch& t : touches)
        if (t.fingerId == touchId &&
            (t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary))
            return GetDelta(t.position);
    return Zero;
}

glm::vec2 ToucheInputDelta::GetDelta(glm::vec2 position) {
    // With mouseSensity 0.1 on a 1920 by 1080 screen, divs is 0.5625, so a (10, 10) drag gives (1,
    // 0.5625).
    const glm::vec2 d{(position.x - lastPosition.x) * mouseSensity,
                      (position.y - lastPosition.y) * mouseSensity * divs};
    lastPosition = position;
    return d;
}
