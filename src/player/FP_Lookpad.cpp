/*
 * Turns pointer positions into a drag speed, following one pointer at a time by its id. The events
 * only store the latest position; Update compares it with the previous frame's.
 */
#include "player/FP_Lookpad.h"

#include "engine/app/Engine.h"

void FP_Lookpad::onPointerDown(engine::PointerEventData& e) {
    trackingTouchId = e.pointerId;
    isPressed = true;
    // Both start at the touch point, so the first frame sees no jump.
    prevDelta = dragInput = e.position;
}

void FP_Lookpad::onDrag(engine::PointerEventData& e) {
    if (e.pointerId == trackingTouchId) dragInput = e.position;
}

void FP_Lookpad::onEndDrag(engine::PointerEventData& e) {
    if (e.pointerId != trackingTouchId) return;
    touchInput = glm::vec2(0);
    isPressed = false;
    trackingTouchId = -1;
}

void FP_Lookpad::onPointerUp(engine::PointerEventData& e) {
    if (e.pointerId == trackingTouchId) trackingTouchId = -1;
}

void FP_Lookpad::Update() {
    const float dt = engine().time().unscaledDeltaTime();
    // A frame that took no time moved nothing (and must not divide by zero).
    touchInput = dt > 0 ? (dragInput - prevDelta) / dt : glm::vec2(0);
    prevDelta = dragInput;
}

// Undoes the division in Update: 12 pixels in 0.02 s is stored as 600 and comes back as 12.
glm::vec2 FP_Lookpad::LookInput() const {
    return touchInput * engine().time().unscaledDeltaTime();
}

void FP_Lookpad::ClearInput() {
    trackingTouchId = -1;
    touchInput = glm::vec2(0);
}
