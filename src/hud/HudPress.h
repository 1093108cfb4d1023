#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

/// Presses and releases of a HUD widget (a held button, a tap on the world), handed on as they
/// come: the position is the pointer's, in screen pixels from the bottom left.
class HudPress : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler {
public:
    std::function<void(glm::vec2)> down;
    std::function<void()> up;
    void onPointerDown(engine::PointerEventData& e) override {
        if (down) down(e.position);
    }
    void onPointerUp(engine::PointerEventData&) override {
        if (up) up();
    }
};
